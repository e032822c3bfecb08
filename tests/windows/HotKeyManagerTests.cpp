/*
 * Drives a HotKeyManager against a simulated desktop that records registrations and can refuse a
 * combination or the installation of the handler. Key presses go in through the desktop, and the
 * manager's callback appends the action it was given to a list, so a test can compare what is
 * registered with what actually runs. The cases follow the manager's life: installing,
 * reinstalling, unregistering, suspending and resuming, and destruction.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "CapturedLog.h"
#include "platform/sim/SimulatedPlatform.h"
#include "windows/HotKeyManager.h"

namespace corvella {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The registrations are compared field by field, so this has to equal the signature the manager
// registers with.
constexpr std::uint32_t signature = fourCharCode("CRVL");
constexpr std::uint32_t controlOption = KeyCombo::controlMask | KeyCombo::optionMask;

class HotKeyManagerTest : public ::testing::Test {
protected:
    // True means that the combination was held and a handler received the press, not that an
    // action ran: presses under unknown ids also give true.
    bool press(const KeyCombo& combo) { return desktop->pressHotKey(combo.keyCode, combo.carbonModifiers); }

    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>();
    Platform platform = makeSimulatedPlatform(desktop);
    // Declared before the manager, so it is capturing from the manager's construction until after
    // its destruction.
    CapturedLog log;
    std::vector<HotKeyAction> actions;
    // Declared last and therefore destroyed first: its destructor gives up registrations through
    // platform.hotKeys, and its callback writes to actions, so both must outlive it.
    std::unique_ptr<HotKeyManager> manager = std::make_unique<HotKeyManager>(
        *platform.hotKeys, [this](HotKeyAction action) { actions.push_back(action); });
};

TEST_F(HotKeyManagerTest, RegistersEveryBindingInOrderAndRecordsTheRefusedOne)
{
    const KeyCombo rotate = defaultCombo(HotKeyAction::rotate);
    // The refusal has to be in place before install, which is when the combinations are
    // registered.
    desktop->refuseHotKey(rotate.keyCode, rotate.carbonModifiers);

    manager->install(defaultHotKeyBindings());

    EXPECT_EQ(manager->failedActions(), std::set{HotKeyAction::rotate});
    // The comparison depends on order, so the expected list is built in the order of
    // allHotKeyActions with the refused action left out.
    std::vector<SimHotKey> expected;
    for (const auto action : allHotKeyActions()) {
        if (action != HotKeyAction::rotate) {
            const KeyCombo combo = defaultCombo(action);
            expected.push_back({combo.keyCode, combo.carbonModifiers, signature, id(action)});
        }
    }
    EXPECT_EQ(desktop->hotKeyRegistrations(), expected);
    // The message names the action by its id, which is 4 for rotate. One refusal gives one line
    // and does not stop the later registrations.
    EXPECT_THAT(log.texts(QtCriticalMsg, "hotkey"), ElementsAre("Key grab failed for action 4: -9878"));

    EXPECT_TRUE(press(defaultCombo(HotKeyAction::zoom)));
    EXPECT_FALSE(press(rotate));
    EXPECT_THAT(actions, ElementsAre(HotKeyAction::zoom));
}

TEST_F(HotKeyManagerTest, RegisteredActionsAreTheAcceptedBindingsOfTheLastInstall)
{
    EXPECT_THAT(manager->registeredActions(), IsEmpty());
    const KeyCombo zoom = defaultCombo(HotKeyAction::zoom);
    desktop->refuseHotKey(zoom.keyCode, zoom.carbonModifiers);
    HotKeyBindings bindings = defaultHotKeyBindings();
    // Of the seven actions, tile has no binding and zoom is refused, which leaves the five
    // expected below. An unbound action is not a failure, merely absent.
    bindings.erase(HotKeyAction::tile);

    manager->install(bindings);

    EXPECT_EQ(manager->registeredActions(),
              (std::set{HotKeyAction::promote, HotKeyAction::rotate, HotKeyAction::rotateCounterClockwise,
                        HotKeyAction::cycleLayout, HotKeyAction::toggleAuto}));
    manager->unregisterAll();
    EXPECT_THAT(manager->registeredActions(), IsEmpty());
}

TEST_F(HotKeyManagerTest, EmptyBindingsRegisterNothingButInstallTheHandler)
{
    // The handler does not depend on there being a binding, so an empty install still puts it in
    // place.
    manager->install({});

    EXPECT_THAT(desktop->hotKeyRegistrations(), IsEmpty());
    EXPECT_THAT(manager->failedActions(), IsEmpty());
    EXPECT_TRUE(desktop->hotKeyHandlerInstalled());
}

TEST_F(HotKeyManagerTest, ReinstallingReplacesEveryRegistrationAndTheFailures)
{
    const KeyCombo rotate = defaultCombo(HotKeyAction::rotate);
    desktop->refuseHotKey(rotate.keyCode, rotate.carbonModifiers);
    manager->install(defaultHotKeyBindings());
    // Drops the calls of the first install, so that the counts below belong to the second one
    // alone.
    desktop->clearCallLog();

    HotKeyBindings bindings = defaultHotKeyBindings();
    const KeyCombo newRotate{17, controlOption};
    // Only the old combination is refused, so rotate succeeds on key 17 and its earlier failure
    // must disappear.
    bindings[HotKeyAction::rotate] = newRotate;
    bindings.erase(HotKeyAction::toggleAuto);
    manager->install(bindings);

    // The first install held 7 - 1 refused = 6 registrations, and all are given up, even those
    // whose combination stays the same. The second registers 7 - 1 erased = 6.
    EXPECT_EQ(desktop->callCount(SimCallKind::hotKeyUnregistration), 6u);
    EXPECT_EQ(desktop->callCount(SimCallKind::hotKeyRegistration), 6u);
    EXPECT_EQ(desktop->hotKeyRegistrations().size(), 6u);
    EXPECT_THAT(manager->failedActions(), IsEmpty());
    EXPECT_FALSE(press(defaultCombo(HotKeyAction::toggleAuto)));
    EXPECT_TRUE(press(newRotate));
    EXPECT_THAT(actions, ElementsAre(HotKeyAction::rotate));
}

TEST_F(HotKeyManagerTest, PressesOfUnknownIdsAreIgnored)
{
    manager->install(defaultHotKeyBindings());
    // Registrations of ours under ids outside the actions' range.
    platform.hotKeys->registerHotKey(40, controlOption, signature, 0);
    // Ids 0 and 8 lie directly below and above the valid range of 1 to 7.
    platform.hotKeys->registerHotKey(41, controlOption, signature, 8);

    EXPECT_TRUE(desktop->pressHotKey(40, controlOption));
    EXPECT_TRUE(desktop->pressHotKey(41, controlOption));
    EXPECT_THAT(actions, IsEmpty());

    EXPECT_TRUE(desktop->pressHotKeyId(1));
    EXPECT_TRUE(desktop->pressHotKeyId(7));
    EXPECT_THAT(actions, ElementsAre(HotKeyAction::tile, HotKeyAction::toggleAuto));
}

TEST_F(HotKeyManagerTest, AHandlerThatCouldNotBeInstalledIsTriedAgainAtTheNextInstall)
{
    desktop->setHotKeyHandlerInstallFails(true);
    manager->install(defaultHotKeyBindings());

    EXPECT_THAT(log.texts(QtCriticalMsg, "hotkey"), ElementsAre("Installing the hot-key handler failed: -9874"));
    // A missing handler does not hold back the registrations: all seven are made, but a press
    // reaches nobody until the handler is in.
    EXPECT_EQ(desktop->hotKeyRegistrations().size(), 7u);
    EXPECT_FALSE(press(defaultCombo(HotKeyAction::tile)));

    desktop->setHotKeyHandlerInstallFails(false);
    manager->install(defaultHotKeyBindings());

    EXPECT_TRUE(press(defaultCombo(HotKeyAction::tile)));
    EXPECT_THAT(actions, ElementsAre(HotKeyAction::tile));
}

TEST_F(HotKeyManagerTest, UnregisteringKeepsTheHandlerAndTheFailures)
{
    // Provokes a failure, so that the test can see it survive unregisterAll, which empties only
    // the registrations.
    const KeyCombo zoom = defaultCombo(HotKeyAction::zoom);
    desktop->refuseHotKey(zoom.keyCode, zoom.carbonModifiers);
    manager->install(defaultHotKeyBindings());

    manager->unregisterAll();

    EXPECT_THAT(desktop->hotKeyRegistrations(), IsEmpty());
    EXPECT_EQ(manager->failedActions(), std::set{HotKeyAction::zoom});
    EXPECT_TRUE(desktop->hotKeyHandlerInstalled());

    // Giving up the handler is a step of its own, separate from giving up the combinations.
    manager->removeHandler();
    EXPECT_FALSE(desktop->hotKeyHandlerInstalled());
}

// While a shortcut is recorded, the combinations we hold must reach the
// recorder instead of running their actions.
TEST_F(HotKeyManagerTest, SuspendedItHoldsNothingUntilResumedWithTheBindingsOfTheLastInstall)
{
    const KeyCombo rotate = defaultCombo(HotKeyAction::rotate);
    const KeyCombo zoom = defaultCombo(HotKeyAction::zoom);
    desktop->refuseHotKey(zoom.keyCode, zoom.carbonModifiers);
    manager->install(defaultHotKeyBindings());

    manager->suspend();
    EXPECT_THAT(desktop->hotKeyRegistrations(), IsEmpty());
    EXPECT_FALSE(press(rotate));
    EXPECT_EQ(manager->failedActions(), std::set{HotKeyAction::zoom});

    // A binding changed meanwhile is held only once resumed.
    manager->install({{HotKeyAction::zoom, rotate}});
    // Suspending twice must not lose the bindings stored by the install above or register them
    // early.
    manager->suspend();
    EXPECT_THAT(desktop->hotKeyRegistrations(), IsEmpty());

    manager->resume();
    // A second resume changes nothing: the single binding is still registered once, not twice.
    manager->resume();
    EXPECT_THAT(desktop->hotKeyRegistrations(),
                ElementsAre(SimHotKey{rotate.keyCode, rotate.carbonModifiers, signature, id(HotKeyAction::zoom)}));
    // The failure of zoom came from its old combination. Now bound to the one rotate had, it is
    // accepted, and the failures are those of the latest registration.
    EXPECT_THAT(manager->failedActions(), IsEmpty());
    EXPECT_TRUE(press(rotate));
    EXPECT_THAT(actions, ElementsAre(HotKeyAction::zoom));
}

TEST_F(HotKeyManagerTest, DestructionGivesUpRegistrationsAndHandler)
{
    manager->install(defaultHotKeyBindings());

    // Runs the destructor while the desktop is still alive to be asked what remains.
    manager.reset();

    EXPECT_THAT(desktop->hotKeyRegistrations(), IsEmpty());
    EXPECT_FALSE(desktop->hotKeyHandlerInstalled());
}

} // namespace
} // namespace corvella
