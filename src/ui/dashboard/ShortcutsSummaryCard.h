#pragma once

#include <QString>

#include <vector>

#include "ui/dashboard/DashboardCards.h"
#include "ui/design/BentoGlassCard.h"
#include "ui/design/PlainButton.h"

namespace corvella {

class DashboardLabel;

// The bento body's summary of the hot keys of the four main window commands
// (tile, zoom, slot 1, rotate), each on a key cap, with an orange warning
// before a key the system refused, and "Customize…", which opens the
// Shortcuts settings. The rows themselves do nothing when clicked.
class ShortcutsSummaryCard : public BentoGlassCard {
    Q_OBJECT

public:
    struct Row {
        HotKeyAction action;
        QString label;
        QString keycap; // the binding's display label, "—" when unbound
        bool isRefused = false;

        friend bool operator==(const Row&, const Row&) = default;
    };

    // The rows the card lists, in order.
    static std::vector<Row> rows(const ShortcutsSummaryInputs& inputs);

    ShortcutsSummaryCard(ShortcutsSummaryCallbacks callbacks, ColorScheme scheme, QWidget* parent = nullptr);

    void setInputs(const ShortcutsSummaryInputs& inputs);
    void setColorScheme(ColorScheme scheme);

    PlainButton& customizeButton() const { return *customizeButton_; }
    // The painted list of rows.
    QWidget& list() const;

private:
    PlainButton::Look customizeButtonLook(ColorScheme scheme) const;

    DashboardLabel* caption_;
    PlainButton* customizeButton_;
    class List;
    List* list_;
};

} // namespace corvella
