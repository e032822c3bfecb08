#pragma once

#include <QBoxLayout>
#include <QColor>
#include <QString>

#include <algorithm>
#include <vector>

#include "ui/dashboard/DashboardButton.h"
#include "ui/design/ColorScheme.h"

class QPaintDevice;

namespace corvella {

class DashboardLabel;

// Pieces several dashboard cards share.
namespace DashboardCardParts {

// A card's capital caption ("SHORTCUTS"), in the secondary style.
DashboardLabel* caption(const QString& text, ColorScheme scheme);

// A button that is only its text at 10 pt semibold in `color` ("Manage…",
// "Customize…"), as high as the text's line on `device`.
DashboardButton::Look textButtonLook(const QString& text, const QColor& color, const QPaintDevice& device);

// Keeps `rows` showing `items` in order, a row showing the item its `shown`
// member returns: when they show other items, they give way to new rows that
// `make` builds from each item, added to `layout` with `stretch`. The old
// rows are deleted later, since the list may change while one of them is in
// its own event handler.
template <typename Row, typename Item, typename Make>
void syncRows(std::vector<Row*>& rows, const Item& (Row::*shown)() const, QBoxLayout& layout, int stretch,
              const std::vector<Item>& items, const Make& make)
{
    const bool same = std::equal(items.begin(), items.end(), rows.begin(), rows.end(),
                                 [shown](const Item& item, const Row* row) { return (row->*shown)() == item; });
    if (same) {
        return;
    }
    for (Row* row : rows) {
        layout.removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows.clear();
    for (const Item& item : items) {
        Row* row = make(item);
        layout.addWidget(row, stretch);
        rows.push_back(row);
    }
}

} // namespace DashboardCardParts

} // namespace corvella
