// The dashboard's keys as Qt's xcb platform delivers them: the key event's X
// modifier state is its native modifiers. Runs in the program of
// OverlayPanelsX11Tests.cpp, whose Qt application runs on a private X server.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "ui/dashboard/PopoverKeyFilter.h"

namespace corvella {
namespace {

struct NativeKeyCase {
    quint32 nativeModifiers;
    PopoverKeyFilter::Action expected;
};

TEST(PopoverKeysOnX11, CtrlCommaWithCapsLockOnPasses)
{
    using Action = PopoverKeyFilter::Action;
    const NativeKeyCase cases[] = {
        {0, Action::openSettings},
        // Caps Lock on: X's Lock bit.
        {0x2, Action::pass},
        // Num Lock (Mod2) is no modifier the user chose.
        {0x10, Action::openSettings},
    };
    for (const NativeKeyCase& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_Comma, Qt::ControlModifier, 0, 0, c.nativeModifiers);
        EXPECT_EQ(PopoverKeyFilter::action(event), c.expected) << c.nativeModifiers;
    }
}

} // namespace
} // namespace corvella
