// Recording a shortcut that our own hot keys hold, on a real X server: a
// grab takes the press before any window sees it, so the grabs are released
// while recording and taken back afterwards.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <memory>
#include <optional>
#include <vector>

#include "X11BackendTest.h"
#include "platform/Beeper.h"
#include "windows/HotKeyManager.h"
#include "windows/ShortcutCaptureMonitor.h"

namespace corvella::x11::testing {
namespace {

const KeyCombo controlOptionR{15, KeyCombo::controlMask | KeyCombo::optionMask};

class SilentBeeper final : public Beeper {
public:
    void beep() override {}
};

// The backend's hot keys under our manager, bound to the defaults, and a
// window of a Qt application that has the keyboard focus.
class CaptureWhileGrabbed : public X11BackendTest {
protected:
    X11Session::Options sessionOptions() const override { return {.windowManager = false}; }

    void SetUp() override
    {
        X11BackendTest::SetUp();
        qputenv("QT_QPA_PLATFORM", "xcb");
        application = std::make_unique<QGuiApplication>(argc, argv);
        window = std::make_unique<QWindow>();
        window->resize(200, 100);
        window->show();
        window->requestActivate();
        ASSERT_TRUE(pump([this] { return QGuiApplication::focusWindow() == window.get(); }));
        manager = std::make_unique<HotKeyManager>(*platform->hotKeys,
                                                  [this](HotKeyAction action) { actions.push_back(action); });
        manager->install(defaultHotKeyBindings());
    }

    void TearDown() override
    {
        manager.reset();
        window.reset();
        application.reset();
        X11BackendTest::TearDown();
    }

    // Delivers the backend's events and Qt's until the condition holds.
    bool pump(const std::function<bool()>& condition)
    {
        return pumpUntil([&] {
            QCoreApplication::processEvents();
            return condition();
        });
    }

    bool press(const std::string& keys) { return session->run({"xdotool", "key", keys}); }

    int argc = 1;
    char programName[28] = "corvella_windows_x11_tests";
    char* argv[2] = {programName, nullptr};
    std::unique_ptr<QGuiApplication> application;
    std::unique_ptr<QWindow> window;
    std::unique_ptr<HotKeyManager> manager;
    std::vector<HotKeyAction> actions;
    SilentBeeper beeper;
};

TEST_F(CaptureWhileGrabbed, WithTheGrabsReleasedTheRecorderGetsTheCombinationAndTheActionDoesNotRun)
{
    ShortcutCaptureMonitor monitor(beeper);
    std::optional<KeyCombo> captured;

    manager->suspend();
    monitor.start([&](KeyCombo combo) { captured = combo; }, {}, {});
    ASSERT_TRUE(press("ctrl+alt+r"));
    ASSERT_TRUE(pump([&] { return captured.has_value(); }));
    EXPECT_EQ(*captured, controlOptionR);
    EXPECT_TRUE(actions.empty());

    // Taken back, the grab runs the action again and the window sees nothing.
    manager->resume();
    monitor.start([&](KeyCombo combo) { captured = combo; }, {}, {});
    captured.reset();
    ASSERT_TRUE(press("ctrl+alt+r"));
    ASSERT_TRUE(pump([&] { return !actions.empty(); }));
    EXPECT_EQ(actions, std::vector<HotKeyAction>{HotKeyAction::rotate});
    EXPECT_FALSE(captured);
}

} // namespace
} // namespace corvella::x11::testing
