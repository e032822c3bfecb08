/*
 * Registers global hot keys through the platform interface, presses the keys with xdotool and
 * checks which presses reach the installed handler. The fixture's handler appends to a list that
 * the tests read after pumping events, so a press shows up there only once it has been dispatched.
 * A second X client, the session's probe, takes or tries key grabs to show what the server itself
 * considers occupied.
 */
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "X11BackendTest.h"
#include "platform/KeyCodeTable.h"

namespace corvella::x11::testing {
namespace {

constexpr std::uint32_t signature = fourCharCode("CRVL");
// The Carbon bits for Control and Option. The X11 side sees them as Control and Mod1, which is why
// the tests press ctrl+alt.
constexpr std::uint32_t controlOption = 4096 + 2048;
// Key codes are macOS virtual key codes. KeyCodeTable turns them into X keycodes where a test
// grabs a key directly.
constexpr std::uint32_t macKey6 = 22;
constexpr std::uint32_t macKeyT = 17;
constexpr std::uint32_t macKeyL = 37;

class HotKeys : public X11BackendTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the handler is installed on the platform object
        // inherited from it.
        X11BackendTest::SetUp();
        ASSERT_EQ(platform->hotKeys->installHandler(
                      [this](std::uint32_t pressedSignature, std::uint32_t id) {
                          presses.emplace_back(pressedSignature, id);
                      }),
                  HotKeyStatus::ok);
    }

    HotKeyRef registered(std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t id)
    {
        const HotKeyRegistration registration = platform->hotKeys->registerHotKey(keyCode, modifiers, signature, id);
        // EXPECT is used because ASSERT cannot return from a function with a result. After a
        // failure the caller gets a default reference and the test runs on.
        EXPECT_EQ(registration.status, HotKeyStatus::ok);
        return registration.ref.value_or(HotKeyRef{});
    }

    // True means that xdotool ran successfully, not that the press has been delivered. Tests still
    // have to pump events before they look at the list.
    bool press(const std::string& keys) { return session->run({"xdotool", "key", keys}); }

    std::size_t pressesOf(std::uint32_t id) const
    {
        return static_cast<std::size_t>(
            std::count_if(presses.begin(), presses.end(), [&](const auto& entry) { return entry.second == id; }));
    }

    // Signature and id of each press, in order of arrival.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> presses;
};

TEST_F(HotKeys, APressReachesTheHandlerWithAndWithoutNumLock)
{
    registered(macKey6, controlOption, 1);

    ASSERT_TRUE(press("ctrl+alt+6"));
    ASSERT_TRUE(pumpUntil([&] { return presses.size() == 1; }));
    // Num Lock adds a modifier bit to the key event, and X matches a grab against the exact
    // modifier state. A grab for Control and Mod1 alone would therefore miss the next press.
    ASSERT_TRUE(press("Num_Lock"));
    ASSERT_TRUE(press("ctrl+alt+6"));
    ASSERT_TRUE(pumpUntil([&] { return presses.size() == 2; }));
    // Switches Num Lock off again, so that the toggle does not outlast the test.
    ASSERT_TRUE(press("Num_Lock"));

    EXPECT_EQ(presses[0], std::make_pair(signature, 1u));
    EXPECT_EQ(presses[1], std::make_pair(signature, 1u));
}

TEST_F(HotKeys, HoldingAKeyDoesNotRepeatTheAction)
{
    registered(macKey6, controlOption, 1);
    registered(macKeyL, controlOption, 2);

    ASSERT_TRUE(session->run({"xdotool", "keydown", "ctrl+alt+6"}));
    // Longer than the server's auto-repeat delay, so that it repeats the key.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    ASSERT_TRUE(session->run({"xdotool", "keyup", "ctrl+alt+6"}));
    // The second hot key is a marker. X sends events in order, so once it has arrived, any repeats
    // of the first key have arrived too and the count below is final.
    ASSERT_TRUE(press("ctrl+alt+l"));
    ASSERT_TRUE(pumpUntil([&] { return pressesOf(2) == 1; }));

    EXPECT_EQ(pressesOf(1), 1u);
}

TEST_F(HotKeys, RefusesCombinationsHeldElsewhereOrTwiceAndGivesThemBackWhenUnregistered)
{
    const auto keycodeT = static_cast<xcb_keycode_t>(*KeyCodeTable::x11FromMac(macKeyT));
    // The probe holds Ctrl+Alt+T before the backend asks for it. X gives a key and modifier
    // combination to one client at a time.
    ASSERT_TRUE(session->probe().grabKey(keycodeT, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
    corvella::HotKeys& hotKeys = *platform->hotKeys;

    EXPECT_EQ(hotKeys.registerHotKey(macKeyT, controlOption, signature, 1).status, HotKeyStatus::alreadyTaken);
    const HotKeyRef ref = registered(macKey6, controlOption, 2);
    // The second refusal is of a different kind: X reports a conflict only between clients, while
    // this combination is already held by the backend itself.
    EXPECT_EQ(hotKeys.registerHotKey(macKey6, controlOption, signature, 3).status, HotKeyStatus::alreadyTaken);
    EXPECT_EQ(hotKeys.registerHotKey(0x7F, controlOption, signature, 4).status, HotKeyStatus::invalid);
    // Bit 1 stands for no supported modifier. The request is refused as a whole instead of
    // dropping the bit.
    EXPECT_EQ(hotKeys.registerHotKey(macKey6, controlOption | 1, signature, 5).status, HotKeyStatus::invalid);

    const auto keycode6 = static_cast<xcb_keycode_t>(*KeyCodeTable::x11FromMac(macKey6));
    // The probe's failure shows that the registration is a real grab in the server. After
    // unregistering, the same attempt must succeed.
    EXPECT_FALSE(session->probe().grabKey(keycode6, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
    EXPECT_EQ(hotKeys.unregisterHotKey(ref), HotKeyStatus::ok);
    EXPECT_TRUE(session->probe().grabKey(keycode6, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
    // A reference is good for one unregistration.
    EXPECT_EQ(hotKeys.unregisterHotKey(ref), HotKeyStatus::invalid);
}

TEST_F(HotKeys, ARemovedHandlerHearsNothing)
{
    registered(macKey6, controlOption, 1);
    platform->hotKeys->removeHandler();
    ASSERT_TRUE(press("ctrl+alt+6"));
    // Events are drained before the check. Without this the list could be empty merely because the
    // press had not been read yet.
    deliverEverythingSoFar();

    EXPECT_TRUE(presses.empty());
}

} // namespace
} // namespace corvella::x11::testing
