/*
 * Checks that accessibility trust follows the presence of a window manager. The session starts
 * without one, so the calls are first expected to be refused; starting a manager must raise a hint
 * and grant trust, and stopping it must raise another and withdraw it. After either change the
 * test pumps until a hint has arrived before it reads the new state.
 */
#include <unistd.h>

#include "X11BackendTest.h"

namespace corvella::x11::testing {
namespace {

class TrustWithoutWindowManager : public X11BackendTest {
protected:
    X11Session::Options sessionOptions() const override { return {.windowManager = false}; }
};

TEST_F(TrustWithoutWindowManager, IsRefusedUntilAnEwmhWindowManagerRunsAndTheHintSaysSo)
{
    corvella::Accessibility& ax = *platform->accessibility;
    int hints = 0;
    ax.addTrustChangedObserver([&] { ++hints; });
    const xcb_window_t window = session->probe().openWindow(10, 10, 300, 200);

    EXPECT_FALSE(ax.isTrusted());
    EXPECT_FALSE(ax.isTrustedWithPrompt());
    EXPECT_EQ(ax.attributeValue(ax.applicationElement(::getpid()), "AXWindows").code, AXError::apiDisabled);
    EXPECT_EQ(ax.attributeValue(AXElement(AXElement::Kind::window, ::getpid(), window), "AXSize").code,
              AXError::apiDisabled);
    EXPECT_EQ(ax.createObserver(::getpid(), [](const AXElement&, const std::string&) {}).code, AXError::apiDisabled);

    session->startWindowManager();
    ASSERT_TRUE(pumpUntil([&] { return hints > 0; }));
    EXPECT_TRUE(ax.isTrusted());
    EXPECT_EQ(ax.attributeValue(ax.applicationElement(::getpid()), "AXWindows").code, AXError::success);

    // Starting may have raised several hints, so only a count above this one shows that the stop
    // was noticed.
    const int hintsWhileRunning = hints;
    session->stopWindowManager();
    ASSERT_TRUE(pumpUntil([&] { return hints > hintsWhileRunning; }));
    EXPECT_FALSE(ax.isTrusted());
}

} // namespace
} // namespace corvella::x11::testing
