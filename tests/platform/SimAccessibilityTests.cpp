/*
 * Checks the simulated accessibility interface against the simulated desktop behind it. Tests
 * change the model through desktop and look at the outcome through accessibility, or write through
 * accessibility and look at the model. Both sides share one SimulatedDesktop and the virtual clock
 * of the base fixture, so time passes when a simulated call waits and not while the test runs. The
 * later tests cover injected results and faults, time-outs, observers and the call log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SimDesktopFixture.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;

class SimAccessibilityTest : public SimDesktopTest {
protected:
    // The windows need pid, so it must be declared before them. Their own order matters too: back
    // is added first, and the window added last is listed first in AXWindows.
    std::int32_t pid = desktop->addApplication({.bundleIdentifier = "org.example.editor", .name = "Editor"});
    std::uint32_t back = desktop->addWindow({.pid = pid, .frame = {10, 40, 800, 600}, .title = "back"});
    std::uint32_t front = desktop->addWindow({.pid = pid, .frame = {900, 40, 700, 500}, .title = "front"});

    AXAttributeResult read(std::uint32_t window, std::string_view attribute)
    {
        return accessibility.attributeValue(desktop->windowElement(window), attribute);
    }
    AXAttributeResult readApplication(std::string_view attribute)
    {
        return accessibility.attributeValue(applicationElement(pid), attribute);
    }
    // The expected AXWindows value while no other window of pid exists, with the later addition
    // first.
    std::vector<AXElement> frontThenBack() { return {desktop->windowElement(front), desktop->windowElement(back)}; }
    AXError write(std::uint32_t window, std::string_view attribute, const AXValue& value)
    {
        return accessibility.setAttributeValue(desktop->windowElement(window), attribute, value);
    }
};

// Compares the value as well as the code, so a success without a value does not match a success
// that carries one.
MATCHER_P(Reads, expected, "")
{
    return arg.code == expected.code && arg.value == expected.value;
}

AXAttributeResult success(AXValue value)
{
    return {.code = AXError::success, .value = std::move(value)};
}

// A failed read is expected to carry no value at all, not a default one.
AXAttributeResult failed(AXError code)
{
    return {.code = code, .value = std::nullopt};
}

TEST_F(SimAccessibilityTest, ReadsTheModelByName)
{
    EXPECT_THAT(readApplication("AXWindows"), Reads(success(frontThenBack())));
    // The application exists but nothing has focus yet, so the answer is noValue and not an
    // element error.
    EXPECT_THAT(readApplication("AXFocusedWindow"), Reads(failed(AXError::noValue)));
    // AXMain follows the focused window: false here, and true in the table below once front has
    // been given focus.
    EXPECT_THAT(read(front, "AXMain"), Reads(success(false)));

    desktop->setFocusedWindow(front);
    EXPECT_THAT(readApplication("AXFocusedWindow"), Reads(success(desktop->windowElement(front))));

    struct Case {
        std::string_view attribute;
        AXAttributeResult expected;
    };
    // AXRole stands for a name the simulation does not offer. It answers attributeUnsupported,
    // unlike a known attribute that happens to be empty, which answers noValue.
    const Case cases[] = {
        {"AXSubrole", success(std::string("AXStandardWindow"))},
        {"AXMinimized", success(false)},
        {"AXFullScreen", success(false)},
        {"AXPosition", success(Point{900, 40})},
        {"AXSize", success(Size{700, 500})},
        {"AXMain", success(true)},
        {"AXTitle", success(std::string("front"))},
        {"AXRole", failed(AXError::attributeUnsupported)},
    };
    for (const auto& [attribute, expected] : cases) {
        EXPECT_THAT(read(front, attribute), Reads(expected)) << attribute;
    }

    // spec is a copy, so the edits reach the desktop only when setWindow stores them.
    auto spec = desktop->window(back);
    spec.subrole.reset();
    spec.minimized = true;
    desktop->setWindow(back, spec);
    EXPECT_THAT(read(back, "AXSubrole"), Reads(failed(AXError::noValue)));
    EXPECT_THAT(read(back, "AXMinimized"), Reads(success(true)));
    EXPECT_THAT(readApplication("AXWindows"), Reads(success(frontThenBack())))
        << "a minimised window is still one of the application's windows";
}

TEST_F(SimAccessibilityTest, SettableFlagsFollowTheWindow)
{
    // Equal minimum and maximum leave a single possible size, so AXSize is not settable although
    // resizable was not turned off. The position stays settable.
    const auto fixed = desktop->addWindow(
        {.pid = pid, .sizeRules = {.minimum = {400, 300}, .maximum = Size{400, 300}, .increment = {}}});
    const auto unmovable = desktop->addWindow({.pid = pid, .movable = false});
    const auto unresizable = desktop->addWindow({.pid = pid, .resizable = false});
    struct Case {
        std::uint32_t window;
        std::string_view attribute;
        AXSettableResult expected;
    };
    // A known attribute that cannot be written answers success with settable false. An unknown one
    // answers attributeUnsupported, so a caller must look at both fields.
    const Case cases[] = {
        {front, "AXPosition", {AXError::success, true}},
        {front, "AXSize", {AXError::success, true}},
        {front, "AXMain", {AXError::success, true}},
        {front, "AXTitle", {AXError::success, false}},
        {front, "AXSubrole", {AXError::success, false}},
        {front, "AXRole", {AXError::attributeUnsupported, false}},
        {fixed, "AXSize", {AXError::success, false}},
        {fixed, "AXPosition", {AXError::success, true}},
        {unmovable, "AXPosition", {AXError::success, false}},
        {unmovable, "AXSize", {AXError::success, true}},
        {unresizable, "AXSize", {AXError::success, false}},
    };
    for (const auto& [window, attribute, expected] : cases) {
        const auto answer = accessibility.isAttributeSettable(desktop->windowElement(window), attribute);
        EXPECT_EQ(answer.code, expected.code) << window << " " << attribute;
        EXPECT_EQ(answer.settable, expected.settable) << window << " " << attribute;
    }
    // Checks the flag alone and leaves the code open.
    EXPECT_FALSE(accessibility.isAttributeSettable(applicationElement(pid), "AXWindows").settable);
}

// A size the window cannot take is adjusted, not refused. The write reports success all the same,
// so a caller learns the real size only by reading it back.
TEST_F(SimAccessibilityTest, SizeWritesFollowTheRulesAndStillSucceed)
{
    struct Case {
        SimSizeRules rules;
        Size requested;
        Size granted;
    };
    // With minimum 100 and step 7, a width of 640 fits 77 whole steps: 100 + 539 = 639. Height 480
    // fits 33 steps of 13 above 50: 50 + 429 = 479. In the last case the maximum applies before
    // the steps: 640 becomes 600, which fits 71 steps, giving 597. Stepping first would end at
    // 600. An increment of 0 means no stepping, so the height is simply limited to 400.
    const Case cases[] = {
        {{}, {640, 480}, {640, 480}},
        {{}, {-5, 480}, {0, 480}},
        {{.minimum = {500, 400}, .maximum = {}, .increment = {}}, {300, 480}, {500, 480}},
        {{.minimum = {}, .maximum = Size{1000, 700}, .increment = {}}, {1200, 900}, {1000, 700}},
        // Increments count from the minimum, rounding down.
        {{.minimum = {100, 50}, .maximum = {}, .increment = {7, 13}}, {640, 480}, {639, 479}},
        {{.minimum = {100, 50}, .maximum = Size{600, 400}, .increment = {7, 0}}, {640, 480}, {597, 400}},
    };
    for (const auto& [rules, requested, granted] : cases) {
        // A new window for each case keeps one granted size from becoming the starting point of
        // the next.
        const auto window = desktop->addWindow({.pid = pid, .frame = {10, 20, 800, 600}, .sizeRules = rules});
        EXPECT_EQ(write(window, "AXSize", requested), AXError::success);
        EXPECT_THAT(read(window, "AXSize"), Reads(success(granted))) << requested.width << "x" << requested.height;
        // A resize leaves the origin where it was, even when the size was adjusted.
        EXPECT_THAT(read(window, "AXPosition"), Reads(success(Point{10, 20})));
        EXPECT_EQ(desktop->window(window).frame, (Rect{10, 20, granted.width, granted.height}));
    }
}

TEST_F(SimAccessibilityTest, WritesAnswerTheDocumentedCodes)
{
    const auto unmovable = desktop->addWindow({.pid = pid, .frame = {1, 2, 300, 200}, .movable = false});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::uint32_t window;
        std::string_view attribute;
        AXValue value;
        AXError expected;
    };
    // A value of the wrong type, or a coordinate that is not a number, is an illegalArgument. A
    // well-formed value for something that cannot be written is attributeUnsupported, and that
    // includes the position of an unmovable window.
    const Case cases[] = {
        {unmovable, "AXPosition", Point{50, 60}, AXError::attributeUnsupported},
        {back, "AXPosition", Size{50, 60}, AXError::illegalArgument},
        {back, "AXPosition", Point{nan, 60}, AXError::illegalArgument},
        {back, "AXSize", Point{50, 60}, AXError::illegalArgument},
        {back, "AXMain", std::string("yes"), AXError::illegalArgument},
        {back, "AXTitle", std::string("renamed"), AXError::attributeUnsupported},
        {back, "AXRole", std::string("AXWindow"), AXError::attributeUnsupported},
    };
    for (const auto& [window, attribute, value, expected] : cases) {
        // Taken before the write, to show that a refused write leaves the frame as it was.
        const Rect before = desktop->window(window).frame;
        EXPECT_EQ(write(window, attribute, value), expected) << window << " " << attribute;
        EXPECT_EQ(desktop->window(window).frame, before);
    }
    EXPECT_EQ(desktop->window(back).title, "back");

    // Negative and fractional coordinates are stored as given, without clamping or rounding, and
    // the size is kept.
    EXPECT_EQ(write(back, "AXPosition", Point{-30, 70.5}), AXError::success);
    EXPECT_EQ(desktop->window(back).frame, (Rect{-30, 70.5, 800, 600}));
    // Making a window main also gives it focus, so the application's AXFocusedWindow changes with
    // it.
    EXPECT_EQ(write(back, "AXMain", true), AXError::success);
    EXPECT_THAT(read(back, "AXMain"), Reads(success(true)));
    EXPECT_THAT(readApplication("AXFocusedWindow"), Reads(success(desktop->windowElement(back))));
    // Focus is not writable from the application's side, even with a valid window of that
    // application as the value.
    EXPECT_EQ(accessibility.setAttributeValue(applicationElement(pid), "AXFocusedWindow",
                                              desktop->windowElement(front)),
              AXError::attributeUnsupported);
}

TEST_F(SimAccessibilityTest, ElementCallsAnswerTheElementCodes)
{
    const auto gone = desktop->addWindow({.pid = pid});
    // Taken while the window still exists, so that the element outlives it as one held by a caller
    // would.
    const AXElement goneElement = desktop->windowElement(gone);
    desktop->removeWindow(gone);
    const auto quitter = desktop->addApplication({.bundleIdentifier = "org.example.quitter"});
    const auto quitterWindow = desktop->addWindow({.pid = quitter});
    // Ending the application invalidates its windows as well as its own element. No separate
    // removeWindow is needed.
    desktop->postTermination(quitter);

    EXPECT_EQ(accessibility.attributeValue(goneElement, "AXTitle").code, AXError::invalidUIElement);
    EXPECT_EQ(accessibility.performAction(goneElement, "AXRaise"), AXError::invalidUIElement);
    EXPECT_EQ(accessibility.attributeValue(desktop->windowElement(quitterWindow), "AXTitle").code,
              AXError::invalidUIElement);
    EXPECT_EQ(accessibility.attributeValue(applicationElement(quitter), "AXWindows").code, AXError::invalidUIElement);
    EXPECT_EQ(accessibility.attributeValue(applicationElement(4242), "AXWindows").code, AXError::invalidUIElement);
    // The window number is that of a live window, but the element names the application that has
    // quit, so it is refused.
    const AXElement otherPid(AXElement::Kind::window, quitter, front);
    EXPECT_EQ(accessibility.attributeValue(otherPid, "AXTitle").code, AXError::invalidUIElement);
    // The removed window has left the list, and the order of the others is unchanged.
    EXPECT_THAT(readApplication("AXWindows"), Reads(success(frontThenBack())));

    // The action must suit the element: a window refuses AXPress, and an application refuses
    // AXRaise, which is an action on windows.
    EXPECT_EQ(accessibility.performAction(desktop->windowElement(back), "AXPress"), AXError::actionUnsupported);
    EXPECT_EQ(accessibility.performAction(applicationElement(pid), "AXRaise"), AXError::actionUnsupported);

    // Zero is missing from this list because it is accepted: it brings back the default time-out,
    // as a later test shows.
    const double badTimeouts[] = {-1, std::nan(""), std::numeric_limits<double>::infinity()};
    for (const double seconds : badTimeouts) {
        EXPECT_EQ(accessibility.setMessagingTimeout(applicationElement(pid), seconds), AXError::illegalArgument);
    }

    // These elements are valid and answered before, so apiDisabled can come only from the lost
    // trust.
    desktop->setTrusted(false);
    EXPECT_FALSE(accessibility.isTrusted());
    EXPECT_EQ(accessibility.attributeValue(applicationElement(pid), "AXWindows").code, AXError::apiDisabled);
    EXPECT_EQ(write(back, "AXPosition", Point{}), AXError::apiDisabled);
    EXPECT_EQ(accessibility.windowNumber(desktop->windowElement(back)).code, AXError::apiDisabled);
}

TEST_F(SimAccessibilityTest, WindowNumbersAreReportedUnlessTheWindowWithholdsThem)
{
    // The window is otherwise ordinary. It exists and has an element, but will not tell its
    // number.
    const auto silent = desktop->addWindow({.pid = pid, .reportsWindowNumber = false});
    const auto reported = accessibility.windowNumber(desktop->windowElement(front));
    EXPECT_EQ(reported.code, AXError::success);
    // The number reported is the same id that addWindow returned.
    EXPECT_EQ(reported.windowNumber, front);
    const auto withheld = accessibility.windowNumber(desktop->windowElement(silent));
    // Checks for any failure and not a particular code, but a withheld number must be empty.
    EXPECT_NE(withheld.code, AXError::success);
    EXPECT_EQ(withheld.windowNumber, std::nullopt);
    EXPECT_NE(accessibility.windowNumber(applicationElement(pid)).code, AXError::success);
}

TEST_F(SimAccessibilityTest, ChosenReadResultsReplaceTheModelUntilCleared)
{
    // A chosen result replaces one attribute of one element. It may be a failure, a success of an
    // unexpected type, or a success with no value.
    desktop->setApplicationReadResult(pid, "AXWindows", failed(AXError::failure));
    desktop->setWindowReadResult(back, "AXSubrole", failed(AXError::cannotComplete));
    desktop->setWindowReadResult(back, "AXMinimized", success(AXOtherValue{}));
    // Spelled out because success() always carries a value and this result must not.
    desktop->setWindowReadResult(front, "AXPosition", AXAttributeResult{.code = AXError::success, .value = {}});

    EXPECT_THAT(readApplication("AXWindows"), Reads(failed(AXError::failure)));
    EXPECT_THAT(read(back, "AXSubrole"), Reads(failed(AXError::cannotComplete)));
    EXPECT_THAT(read(back, "AXMinimized"), Reads(success(AXOtherValue{})));
    EXPECT_THAT(read(front, "AXPosition"), Reads(AXAttributeResult{.code = AXError::success, .value = {}}));
    // Another attribute of the same window still comes from the model.
    EXPECT_THAT(read(front, "AXSize"), Reads(success(Size{700, 500})));

    // Passing nullopt takes the chosen result away, and the model answers again.
    desktop->setApplicationReadResult(pid, "AXWindows", std::nullopt);
    desktop->setWindowReadResult(back, "AXSubrole", std::nullopt);
    EXPECT_EQ(accessibility.attributeValue(applicationElement(pid), "AXWindows").code, AXError::success);
    EXPECT_THAT(read(back, "AXSubrole"), Reads(success(std::string("AXStandardWindow"))));
}

TEST_F(SimAccessibilityTest, WriteFaultsAnswerTheChosenCodeForAsLongAsAsked)
{
    // The count limits the fault to one write, after which writes work again. Without a count, as
    // for AXSize, the fault stays until it is replaced.
    desktop->failWindowWrites(back, "AXPosition", AXError::cannotComplete, 1);
    desktop->failWindowWrites(back, "AXSize", AXError::failure);

    EXPECT_EQ(write(back, "AXPosition", Point{5, 5}), AXError::cannotComplete);
    // The failed write did not move the window.
    EXPECT_EQ(desktop->window(back).frame.origin(), (Point{10, 40}));
    EXPECT_EQ(write(back, "AXPosition", Point{5, 5}), AXError::success);
    EXPECT_EQ(desktop->window(back).frame.origin(), (Point{5, 5}));

    // Repeated to show that a fault without a count does not wear off.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(write(back, "AXSize", Size{100, 100}), AXError::failure);
    }
    EXPECT_EQ(write(front, "AXSize", Size{100, 100}), AXError::success) << "faults are per window";
    // Choosing success as the code lifts the fault, and the write below takes effect.
    desktop->failWindowWrites(back, "AXSize", AXError::success);
    EXPECT_EQ(write(back, "AXSize", Size{100, 100}), AXError::success);
    // The origin comes from the second position write and the size from the last write, so the
    // failed attempts left nothing behind.
    EXPECT_EQ(desktop->window(back).frame, (Rect{5, 5, 100, 100}));
}

TEST_F(SimAccessibilityTest, AnUnresponsiveApplicationCostsItsTimeOutInVirtualTimeOnly)
{
    // While an application is unresponsive, a call to it moves the virtual clock on by the
    // time-out and then answers cannotComplete.
    auto spec = desktop->application(pid);
    spec.unresponsive = true;
    desktop->setApplication(pid, spec);
    const auto start = clock.now();

    // Setting the time-out does not wait on the application.
    EXPECT_EQ(accessibility.setMessagingTimeout(applicationElement(pid), 0.35), AXError::success);
    EXPECT_EQ(clock.now(), start);

    EXPECT_THAT(readApplication("AXWindows"), Reads(failed(AXError::cannotComplete)));
    EXPECT_EQ(clock.now() - start, 350ms);
    EXPECT_EQ(write(back, "AXPosition", Point{}), AXError::cannotComplete);
    EXPECT_EQ(accessibility.isAttributeSettable(desktop->windowElement(back), "AXSize").code,
              AXError::cannotComplete);
    EXPECT_EQ(accessibility.performAction(desktop->windowElement(back), "AXRaise"), AXError::cannotComplete);
    EXPECT_EQ(accessibility.windowNumber(desktop->windowElement(back)).code, AXError::cannotComplete);
    // The read, the write, the settable query, the action and the window number each waited once:
    // 5 × 350 ms = 1750 ms.
    EXPECT_EQ(clock.now() - start, 5 * 350ms);
    // A write that timed out is not applied later or in part.
    EXPECT_EQ(desktop->window(back).frame.origin(), (Point{10, 40}));

    // A task falling due during the wait runs on this thread and may call back
    // into the desktop, which must not be locked then.
    const auto other = desktop->addApplication({.bundleIdentifier = "org.example.other"});
    const auto otherWindow = desktop->addWindow({.pid = other, .title = "other"});
    std::optional<AXAttributeResult> readFromTask;
    // Due 100 ms into the wait below. It reads from an application that does respond, so the read
    // adds no time of its own.
    clock.after(100ms, [&] { readFromTask = read(otherWindow, "AXTitle"); });
    // Zero selects the default time-out, which is 6 s here.
    EXPECT_EQ(accessibility.setMessagingTimeout(applicationElement(pid), 0), AXError::success);
    EXPECT_EQ(read(front, "AXTitle").code, AXError::cannotComplete);
    EXPECT_EQ(clock.now() - start, 5 * 350ms + 6s);
    // Stops the test if the task never ran, since the next line dereferences the result.
    ASSERT_TRUE(readFromTask);
    EXPECT_THAT(*readFromTask, Reads(success(std::string("other"))));
    // Waited for on a real clock, a day-long time-out would hang the test.
    EXPECT_EQ(accessibility.setMessagingTimeout(applicationElement(pid), 86'400), AXError::success);
    EXPECT_EQ(read(front, "AXTitle").code, AXError::cannotComplete);
    EXPECT_EQ(clock.now() - start, 5 * 350ms + 6s + 24h);

    spec.unresponsive = false;
    desktop->setApplication(pid, spec);
    EXPECT_THAT(read(front, "AXTitle"), Reads(success(std::string("front"))));
    // The day-long time-out is still set, but an application that answers costs no time.
    EXPECT_EQ(clock.now() - start, 5 * 350ms + 6s + 24h);
}

TEST_F(SimAccessibilityTest, NotificationRegistrationsAnswerTheirCodes)
{
    EXPECT_EQ(accessibility.createObserver(4242, [](const AXElement&, const std::string&) {}).code,
              AXError::invalidUIElement);
    const auto created = accessibility.createObserver(pid, [](const AXElement&, const std::string&) {});
    // Must stop here on failure, because the observer id is dereferenced next.
    ASSERT_EQ(created.code, AXError::success);
    const AXObserverId observer = *created.observer;
    const auto other = desktop->addApplication({.bundleIdentifier = "org.example.other"});

    EXPECT_EQ(accessibility.addNotification(observer, applicationElement(pid), "AXWindowCreated"), AXError::success);
    EXPECT_EQ(accessibility.addNotification(observer, applicationElement(pid), "AXWindowCreated"),
              AXError::notificationAlreadyRegistered);
    EXPECT_EQ(accessibility.addNotification(observer, applicationElement(pid), "AXFocusedWindowChanged"),
              AXError::notificationUnsupported);
    // An observer belongs to the application it was created for, so another application's element
    // is refused even though it is valid.
    EXPECT_EQ(accessibility.addNotification(observer, applicationElement(other), "AXUIElementDestroyed"),
              AXError::illegalArgument);

    desktop->setTrusted(false);
    EXPECT_EQ(accessibility.addNotification(observer, applicationElement(pid), "AXUIElementDestroyed"),
              AXError::apiDisabled);
    // Trust has to come back first, or apiDisabled would hide the time-out checked next.
    desktop->setTrusted(true);

    auto spec = desktop->application(pid);
    spec.unresponsive = true;
    desktop->setApplication(pid, spec);
    const auto start = clock.now();
    EXPECT_EQ(accessibility.addNotification(observer, applicationElement(pid), "AXUIElementDestroyed"),
              AXError::cannotComplete);
    // No time-out was set in this test, so the default of 6 s applies. Registering waits on the
    // application as other calls do.
    EXPECT_EQ(clock.now() - start, 6s);

    accessibility.destroyObserver(observer);
    EXPECT_EQ(accessibility.addNotification(observer, applicationElement(pid), "AXUIElementDestroyed"),
              AXError::invalidUIElementObserver);
    EXPECT_EQ(clock.now() - start, 6s) << "a destroyed observer is refused before the application is asked";
}

TEST_F(SimAccessibilityTest, WindowNotificationsReachTheObserversThatRegisteredThem)
{
    std::vector<std::string> received;
    // The callback outlives this lambda, so it copies label. It holds received by reference, so
    // received must outlive the last notification posted.
    const auto observe = [&](std::string label) {
        const auto created = accessibility.createObserver(pid, [&received, label](const AXElement& element,
                                                                                  const std::string& name) {
            received.push_back(label + " " + name + " " + std::to_string(element.backendId()));
        });
        return *created.observer;
    };
    const AXObserverId first = observe("first");
    const AXObserverId second = observe("second");
    const auto other = desktop->addApplication({.bundleIdentifier = "org.example.other"});
    const auto otherWindow = desktop->addWindow({.pid = other});
    // The registrations differ on purpose: creation goes to first alone and destruction to both.
    accessibility.addNotification(first, applicationElement(pid), "AXWindowCreated");
    accessibility.addNotification(first, applicationElement(pid), "AXUIElementDestroyed");
    accessibility.addNotification(second, applicationElement(pid), "AXUIElementDestroyed");

    const auto created = desktop->addWindow({.pid = pid});
    // Adding or removing a window sends nothing by itself, so the test posts the notification.
    // Otherwise the entries below would appear twice.
    desktop->postWindowNotification(created, "AXWindowCreated");
    desktop->removeWindow(back);
    // The window is already gone, yet its notification is delivered and the element still carries
    // its id.
    desktop->postWindowNotification(back, "AXUIElementDestroyed");
    // Neither this nor the next one may arrive: nobody registered for the first, and the second
    // concerns another application.
    desktop->postWindowNotification(front, "AXWindowMiniaturized");
    desktop->postWindowNotification(otherWindow, "AXWindowCreated");

    EXPECT_EQ(received, (std::vector<std::string>{
                            "first AXWindowCreated " + std::to_string(created),
                            "first AXUIElementDestroyed " + std::to_string(back),
                            "second AXUIElementDestroyed " + std::to_string(back),
                        }));
    // The same notification now reaches first alone, so destroying one observer leaves the other's
    // registrations in place.
    accessibility.destroyObserver(second);
    received.clear();
    desktop->postWindowNotification(back, "AXUIElementDestroyed");
    EXPECT_EQ(received, (std::vector<std::string>{"first AXUIElementDestroyed " + std::to_string(back)}));
}

TEST_F(SimAccessibilityTest, AnObserverCallbackMayCallBackAndDestroyObservers)
{
    std::vector<std::string> received;
    // Declared ahead of both observers because the first callback refers to it. It receives its
    // real id before anything is posted.
    AXObserverId second{};
    const auto first = accessibility.createObserver(pid, [&](const AXElement& element, const std::string& name) {
        // Reads from inside a callback, which would hang or fail if the desktop were still locked
        // while it notifies.
        const auto windows = accessibility.attributeValue(applicationElement(element.pid()), "AXWindows");
        received.push_back("first " + name + " read " + std::to_string(static_cast<int>(windows.code)));
        // Runs while the notification is being delivered, before second has had its turn.
        accessibility.destroyObserver(second);
    });
    second = *accessibility.createObserver(pid, [&](const AXElement&, const std::string&) {
                  received.push_back("second");
              }).observer;
    // first is created and registered ahead of second, and the test relies on its callback running
    // first.
    accessibility.addNotification(*first.observer, applicationElement(pid), "AXWindowMiniaturized");
    accessibility.addNotification(second, applicationElement(pid), "AXWindowMiniaturized");

    desktop->postWindowNotification(front, "AXWindowMiniaturized");

    // The 0 is the numeric value of AXError::success, so the nested read worked.
    EXPECT_EQ(received, (std::vector<std::string>{"first AXWindowMiniaturized read 0"}))
        << "an observer destroyed by an earlier callback is not called";
}

TEST_F(SimAccessibilityTest, TheCallLogRecordsElementCallsWithNamesAndValues)
{
    // Starts from an empty log, so the exact comparison below covers these four calls alone.
    desktop->clearCallLog();
    read(front, "AXTitle");
    write(front, "AXPosition", Point{1, 2});
    accessibility.performAction(desktop->windowElement(back), "AXRaise");
    write(back, "AXSize", Size{3, 4});

    const std::vector<SimCall> expected{
        {.kind = SimCallKind::attributeRead, .pid = pid, .window = front, .name = "AXTitle"},
        {.kind = SimCallKind::attributeWrite, .pid = pid, .window = front, .name = "AXPosition", .value = Point{1, 2}},
        {.kind = SimCallKind::action, .pid = pid, .window = back, .name = "AXRaise"},
        {.kind = SimCallKind::attributeWrite, .pid = pid, .window = back, .name = "AXSize", .value = Size{3, 4}},
    };
    // Compares the whole list in order. The windowElement lookups made along the way leave no
    // entry.
    EXPECT_EQ(desktop->callLog(), expected);
    // Filters by window and by kind: back's write and front's read are both left out.
    EXPECT_EQ(desktop->writesTo(front), (std::vector{expected[1]}));
    EXPECT_EQ(desktop->callCount(SimCallKind::attributeWrite), 2u);
    desktop->clearCallLog();
    EXPECT_TRUE(desktop->callLog().empty());
}

} // namespace
} // namespace corvella
