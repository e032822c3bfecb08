/*
 * Exercises hot keys from both ends: tests register combinations and install handlers through
 * HotKeys, while the simulated desktop presses keys and exposes its registrations and call log. A
 * press returns true only when a handler is installed and a registration matches, and the handler
 * has then run before the call returns. Handler and registrations are independent, so removing the
 * handler leaves the registrations in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SimDesktopFixture.h"

namespace corvella {
namespace {

constexpr std::uint32_t signature = fourCharCode("CRVL");
constexpr std::uint32_t controlOption = 4096 | 2048;
constexpr std::uint32_t keyA = 0;
constexpr std::uint32_t keyL = 37;

class SimHotKeysTest : public SimDesktopTest {
protected:
    HotKeys& hotKeys = *platform.hotKeys;
    using Presses = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    Presses pressed;

    void installRecorder()
    {
        const auto record = [this](std::uint32_t pressedSignature, std::uint32_t id) {
            pressed.emplace_back(pressedSignature, id);
        };
        // A fatal assertion here leaves only this helper, so the calling test would carry on
        // without a recorder.
        ASSERT_EQ(hotKeys.installHandler(record), HotKeyStatus::ok);
    }
};

TEST_F(SimHotKeysTest, RegistrationsAnswerTheDocumentedStatuses)
{
    // Makes the combination count as held elsewhere, without adding it to the desktop's own
    // registrations.
    desktop->refuseHotKey(keyL, controlOption);
    const auto first = hotKeys.registerHotKey(keyA, controlOption, signature, 7);
    ASSERT_EQ(first.status, HotKeyStatus::ok);
    ASSERT_TRUE(first.ref);

    struct Case {
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        HotKeyStatus expected;
    };
    // Rows run in order on one desktop, so each ok row leaves a registration behind. Modifiers are
    // part of the combination, which is why keyA alone is free while keyA with controlOption is
    // held.
    const Case cases[] = {
        {keyA, controlOption, HotKeyStatus::alreadyTaken},        // ours already
        {keyL, controlOption, HotKeyStatus::alreadyTaken},        // another program's
        {keyL, controlOption | 512, HotKeyStatus::ok},            // another combination
        {keyA, controlOption | 1, HotKeyStatus::invalid},         // a bit beyond the four
        {0x3B, controlOption, HotKeyStatus::invalid},             // a modifier key: no table entry
        {keyA, 0, HotKeyStatus::ok},                              // no modifiers at all
    };
    for (const auto& [keyCode, modifiers, expected] : cases) {
        const auto registration = hotKeys.registerHotKey(keyCode, modifiers, signature, 1);
        EXPECT_EQ(registration.status, expected) << keyCode << " " << modifiers;
        EXPECT_EQ(registration.ref.has_value(), expected == HotKeyStatus::ok) << keyCode << " " << modifiers;
    }
    // The first registration and the two ok rows make 3. Refused attempts still count as calls,
    // hence 1 + 6 = 7.
    EXPECT_EQ(desktop->hotKeyRegistrations().size(), 3u);
    EXPECT_EQ(desktop->callCount(SimCallKind::hotKeyRegistration), 7u);

    EXPECT_EQ(hotKeys.unregisterHotKey(*first.ref), HotKeyStatus::ok);
    EXPECT_EQ(hotKeys.unregisterHotKey(*first.ref), HotKeyStatus::invalid);
    EXPECT_EQ(hotKeys.unregisterHotKey(HotKeyRef{999}), HotKeyStatus::invalid);
    EXPECT_EQ(hotKeys.registerHotKey(keyA, controlOption, signature, 7).status, HotKeyStatus::ok)
        << "a combination given up can be taken again";
    // Failed removals are logged too. The first entry names the combination given up; the second,
    // whose ref was already spent, names none.
    const auto removals = desktop->callLog(SimCallKind::hotKeyUnregistration);
    ASSERT_EQ(removals.size(), 3u);
    EXPECT_EQ(removals[0].hotKey,
              (SimHotKey{.keyCode = keyA, .carbonModifiers = controlOption, .signature = signature, .id = 7}));
    EXPECT_EQ(removals[1].hotKey, std::nullopt);
}

TEST_F(SimHotKeysTest, APressReachesTheHandlerWithTheRegistrationsSignatureAndId)
{
    hotKeys.registerHotKey(keyA, controlOption, signature, 7);
    hotKeys.registerHotKey(keyL, controlOption, fourCharCode("TEST"), 6);
    EXPECT_FALSE(desktop->pressHotKey(keyA, controlOption)) << "no handler yet";
    installRecorder();

    EXPECT_TRUE(desktop->pressHotKey(keyA, controlOption));
    EXPECT_TRUE(desktop->pressHotKeyId(6));
    EXPECT_FALSE(desktop->pressHotKey(keyA, controlOption | 512));
    EXPECT_FALSE(desktop->pressHotKeyId(3));
    EXPECT_EQ(pressed, (Presses{{signature, 7}, {fourCharCode("TEST"), 6}}));

    hotKeys.removeHandler();
    EXPECT_FALSE(desktop->hotKeyHandlerInstalled());
    EXPECT_FALSE(desktop->pressHotKey(keyA, controlOption));
    EXPECT_EQ(desktop->hotKeyRegistrations().size(), 2u) << "registrations outlive the handler";
}

TEST_F(SimHotKeysTest, AFailedInstallDeliversNothingUntilAnInstallSucceeds)
{
    installRecorder();
    hotKeys.registerHotKey(keyA, controlOption, signature, 7);
    desktop->setHotKeyHandlerInstallFails(true);
    EXPECT_EQ(hotKeys.installHandler([](std::uint32_t, std::uint32_t) {}), HotKeyStatus::notHandled);
    // The failed install also displaced the working recorder, so the press finds no handler
    // although keyA is still registered.
    EXPECT_FALSE(desktop->pressHotKey(keyA, controlOption));

    desktop->setHotKeyHandlerInstallFails(false);
    installRecorder();
    EXPECT_TRUE(desktop->pressHotKey(keyA, controlOption));
    // One entry, not two: the press made without a handler was not kept for later delivery.
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(SimHotKeysTest, TheHandlerMayReRegisterFromInsideAPress)
{
    std::optional<HotKeyRef> ref = hotKeys.registerHotKey(keyA, controlOption, signature, 7).ref;
    // The handler must replace ref each time, because its next call unregisters through it. Id 7
    // arrives for keyA, keyL is registered with 7 + 1, and pressing keyL reports 8.
    hotKeys.installHandler([&](std::uint32_t, std::uint32_t id) {
        pressed.emplace_back(signature, id);
        hotKeys.unregisterHotKey(*ref);
        ref = hotKeys.registerHotKey(keyL, controlOption, signature, id + 1).ref;
    });

    EXPECT_TRUE(desktop->pressHotKey(keyA, controlOption));
    EXPECT_FALSE(desktop->pressHotKey(keyA, controlOption));
    EXPECT_TRUE(desktop->pressHotKey(keyL, controlOption));
    EXPECT_EQ(pressed, (Presses{{signature, 7}, {signature, 8}}));
}

} // namespace
} // namespace corvella
