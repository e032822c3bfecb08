#pragma once

#include <QString>

#include "ui/design/ColorScheme.h"
#include "ui/design/PlainButton.h"

namespace corvella {

// A category filter of the Apps pane: its title on a pill, blue while it is
// the filter shown. A click only reports itself (clicked).
class CategoryFilterPill : public PlainButton {
    Q_OBJECT

public:
    CategoryFilterPill(const QString& title, bool selected, ColorScheme scheme, QWidget* parent = nullptr);

    bool isSelected() const { return isSelected_; }
    void setSelected(bool selected);

private:
    ColorScheme scheme_;
    bool isSelected_;
};

} // namespace corvella
