#pragma once

#include <QMenu>

#include <memory>

#include "state/QuickMenuModel.h"

namespace corvella {

// Turns the quick-menu model into a QMenu. Hidden items are left out; a
// checked item carries a check mark; a key equivalent is shown in the menu's
// shortcut column as the model writes it. Choosing an item runs its action
// from the event loop once the menu has closed, so the action may do
// anything, including showing the menu again.
class QuickMenuBuilder {
public:
    static std::unique_ptr<QMenu> build(const QuickMenuModel& model);
    // Replaces the items of a menu that stays (a tray host's copy of it
    // follows) with the model's.
    static void refill(QMenu& menu, const QuickMenuModel& model);

private:
    static void addItems(QMenu& menu, const QuickMenuModel& items);
    static void addItem(QMenu& menu, const QuickMenuItem& item);
};

} // namespace corvella
