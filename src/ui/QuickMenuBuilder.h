#pragma once

#include <QKeySequence>
#include <QMenu>

#include <memory>
#include <optional>

#include "state/QuickMenuModel.h"

namespace corvella {

// Turns the quick-menu model into a QMenu. Hidden items are left out; a
// checked item carries a check mark; a key equivalent is shown with its
// modifiers (command as Meta, the X server's Super). Choosing an item runs its
// action from the event loop once the menu has closed, so the action may do
// anything, including showing the menu again.
class QuickMenuBuilder {
public:
    static std::unique_ptr<QMenu> build(const QuickMenuModel& model);
    // Replaces the items of a menu that stays (a tray host's copy of it
    // follows) with the model's.
    static void refill(QMenu& menu, const QuickMenuModel& model);

    // The key sequence of a key equivalent; none for a key Qt has no key for.
    static std::optional<QKeySequence> keySequence(const QuickMenuKeyEquivalent& equivalent);

private:
    static void addItems(QMenu& menu, const QuickMenuModel& items);
    static void addItem(QMenu& menu, const QuickMenuItem& item);
};

} // namespace corvella
