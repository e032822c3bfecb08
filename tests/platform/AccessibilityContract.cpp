/*
 * Builds two tables of calls with the error code each must answer, and runs a table against a
 * desktop that a backend's test supplies. The small helpers reduce an accessibility call to its
 * code, so that a case is one expression and the values returned play no part. One table holds
 * while the caller is trusted, the other after trust is gone, and the desktop has to be in the
 * matching state before its table runs. All cases of a run share one desktop and go in table
 * order. When the answers are as expected, no case moves, resizes or raises a window.
 */
#include "AccessibilityContract.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/AXNames.h"

namespace corvella::testing {

namespace {

using Desktop = ContractDesktop;

// Makes the element from the process id alone, without looking here whether such an application
// runs. That lets the cases name `missingPid` in the same way as `pid`.
AXElement application(Desktop& desktop, std::int32_t pid) { return desktop.accessibility.applicationElement(pid); }

// Drops the value read and keeps the code, which is all a case compares.
AXError read(Desktop& desktop, const AXElement& element, std::string_view attribute)
{
    return desktop.accessibility.attributeValue(element, attribute).code;
}

// Returns whether the question could be answered, not the answer. A window's title therefore
// expects success although it is not settable: the query itself worked.
AXError settable(Desktop& desktop, const AXElement& element, std::string_view attribute)
{
    return desktop.accessibility.isAttributeSettable(element, attribute).code;
}

// Takes any kind of AXValue for any attribute, so that a case can pass the wrong kind on purpose,
// such as a Size for a position.
AXError write(Desktop& desktop, const AXElement& element, std::string_view attribute, const AXValue& value)
{
    return desktop.accessibility.setAttributeValue(element, attribute, value);
}

// Passes the action's name through unchecked, so that cases can ask for an action the element does
// not have.
AXError act(Desktop& desktop, const AXElement& element, std::string_view action)
{
    return desktop.accessibility.performAction(element, action);
}

// Drops the number and keeps the code; the cases that use it all expect an error.
AXError windowNumber(Desktop& desktop, const AXElement& element)
{
    return desktop.accessibility.windowNumber(element).code;
}

// Registers `notification` on `element` through a new observer of `pid`,
// after registering each of `before` first; the observer goes afterwards.
AXError registerAfter(Desktop& desktop, std::int32_t pid, const AXElement& element, std::string_view notification,
                      const std::vector<std::string_view>& before = {})
{
    Accessibility& accessibility = desktop.accessibility;
    // The callback does nothing, since only the answer to the registration matters here.
    const AXObserverCreation creation = accessibility.createObserver(pid, [](const AXElement&, const std::string&) {});
    if (creation.code != AXError::success) {
        // Without an observer there is nothing to register through, so the reason it was not
        // created becomes the answer of the whole helper.
        return creation.code;
    }
    // The codes of these earlier registrations are not returned; they only prepare the state. With
    // windowCreated in `before` and again as `notification`, the second registration is the one
    // reported.
    for (const std::string_view name : before) {
        accessibility.addNotification(*creation.observer, element, name);
    }
    // The code is kept while the observer is destroyed, so that no observer made here stays behind
    // for the next case on the same desktop.
    const AXError code = accessibility.addNotification(*creation.observer, element, notification);
    accessibility.destroyObserver(*creation.observer);
    return code;
}

// Every ordered comparison with NaN is false, so a test such as `value < 0` lets it through. That
// is why it has cases apart from the negative time-out.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Neither windows nor applications have this attribute in the contract: reading it, writing it or
// asking whether it is settable answers attributeUnsupported.
constexpr std::string_view unknownAttribute = "AXRole";
// Counterpart for actions. A live window answers actionUnsupported to it, a closed one
// invalidUIElement.
constexpr std::string_view unknownAction = "AXPress";

} // namespace

// The table fixes which error wins when two apply. For attributes the name is judged first: a
// closed window asked for "AXRole" answers attributeUnsupported, and only a known attribute such
// as its size brings invalidUIElement. For actions the element is judged first: a closed window
// asked for "AXPress" answers invalidUIElement. A backend that swaps either order of checks fails
// here.
std::vector<ContractCase> trustedContractCases()
{
    using namespace AXAttribute;
    // Short names for the codes used most, to keep a case on two lines. They are copied into each
    // case's `expected`, and the lambdas capture nothing, so the table outlives this function.
    const AXError unsupported = AXError::attributeUnsupported;
    const AXError invalid = AXError::invalidUIElement;
    const AXError illegal = AXError::illegalArgument;
    return {
        // Reads
        {"a window reads an attribute it does not have",
         [](Desktop& d) { return read(d, d.window, unknownAttribute); }, unsupported},
        {"a closed window reads nothing",
         [](Desktop& d) { return read(d, d.closedWindow, size); }, invalid},
        {"a closed window is asked for an attribute nobody has",
         [](Desktop& d) { return read(d, d.closedWindow, unknownAttribute); }, unsupported},
        {"another application's window named with this pid reads nothing",
         [](Desktop& d) { return read(d, d.foreignWindow, size); }, invalid},
        {"an application reads an attribute it does not have",
         [](Desktop& d) { return read(d, application(d, d.pid), unknownAttribute); }, unsupported},
        {"an application that does not run reads nothing",
         [](Desktop& d) { return read(d, application(d, d.missingPid), windows); }, invalid},
        {"an application that does not run is asked for an attribute nobody has",
         [](Desktop& d) { return read(d, application(d, d.missingPid), unknownAttribute); }, unsupported},
        // Settable queries
        {"a window's title is not settable, which is no error",
         [](Desktop& d) { return settable(d, d.window, title); }, AXError::success},
        {"a window is asked whether an attribute it does not have is settable",
         [](Desktop& d) { return settable(d, d.window, unknownAttribute); }, unsupported},
        {"a closed window is asked whether an attribute nobody has is settable",
         [](Desktop& d) { return settable(d, d.closedWindow, unknownAttribute); }, unsupported},
        {"a closed window is asked whether it can be moved",
         [](Desktop& d) { return settable(d, d.closedWindow, position); }, invalid},
        {"an application's windows are not settable, which is no error",
         [](Desktop& d) { return settable(d, application(d, d.pid), windows); }, AXError::success},
        {"an application is asked whether an attribute it does not have is settable",
         [](Desktop& d) { return settable(d, application(d, d.pid), unknownAttribute); }, unsupported},
        {"an application that does not run is asked whether its windows are settable",
         [](Desktop& d) { return settable(d, application(d, d.missingPid), windows); }, invalid},
        // Writes
        {"a position is written as a size",
         [](Desktop& d) { return write(d, d.window, position, Size{50, 60}); }, illegal},
        {"a size is written with a dimension that is not a number",
         [](Desktop& d) { return write(d, d.window, size, Size{nan, 60}); }, illegal},
        {"a window is made main with a text",
         [](Desktop& d) { return write(d, d.window, main, std::string("yes")); }, illegal},
        {"a window's title is written",
         [](Desktop& d) { return write(d, d.window, title, std::string("renamed")); }, unsupported},
        {"a window is written an attribute it does not have",
         [](Desktop& d) { return write(d, d.window, unknownAttribute, std::string("AXWindow")); }, unsupported},
        {"a window of a fixed size is resized",
         [](Desktop& d) { return write(d, d.fixedWindow, size, Size{500, 500}); }, unsupported},
        {"a closed window is moved",
         [](Desktop& d) { return write(d, d.closedWindow, position, Point{5, 5}); }, invalid},
        {"a closed window is written an attribute nobody has",
         [](Desktop& d) { return write(d, d.closedWindow, unknownAttribute, Point{5, 5}); }, unsupported},
        {"an application element is written a position",
         [](Desktop& d) { return write(d, application(d, d.pid), position, Point{5, 5}); }, unsupported},
        {"an application element is written its focused window",
         [](Desktop& d) { return write(d, application(d, d.pid), focusedWindow, d.window); }, unsupported},
        {"an application that does not run is written a position",
         [](Desktop& d) { return write(d, application(d, d.missingPid), position, Point{5, 5}); }, invalid},
        // Actions
        {"a window is asked for an action it does not have",
         [](Desktop& d) { return act(d, d.window, unknownAction); }, AXError::actionUnsupported},
        {"an application element is raised",
         [](Desktop& d) { return act(d, application(d, d.pid), AXAction::raise); }, AXError::actionUnsupported},
        {"a closed window is raised",
         [](Desktop& d) { return act(d, d.closedWindow, AXAction::raise); }, invalid},
        {"a closed window is asked for an action nobody has",
         [](Desktop& d) { return act(d, d.closedWindow, unknownAction); }, invalid},
        {"an application that does not run is raised",
         [](Desktop& d) { return act(d, application(d, d.missingPid), AXAction::raise); }, invalid},
        // Window numbers
        {"an application element has no window number",
         [](Desktop& d) { return windowNumber(d, application(d, d.pid)); }, illegal},
        {"a closed window has no window number",
         [](Desktop& d) { return windowNumber(d, d.closedWindow); }, invalid},
        // Messaging time-outs
        {"a negative time-out is refused",
         [](Desktop& d) { return d.accessibility.setMessagingTimeout(application(d, d.pid), -1); }, illegal},
        {"a time-out that is not a number is refused",
         [](Desktop& d) { return d.accessibility.setMessagingTimeout(application(d, d.pid), nan); }, illegal},
        {"an endless time-out is refused",
         [](Desktop& d) {
             // Infinity is neither negative nor NaN, so a check for those two alone would accept
             // it.
             return d.accessibility.setMessagingTimeout(application(d, d.pid),
                                                        std::numeric_limits<double>::infinity());
         },
         illegal},
        {"the time-out of an application that does not run is set, asking nobody",
         [](Desktop& d) { return d.accessibility.setMessagingTimeout(application(d, d.missingPid), 1); },
         AXError::success},
        {"the time-out of a closed window's application is set, asking nobody",
         [](Desktop& d) { return d.accessibility.setMessagingTimeout(d.closedWindow, 1); }, AXError::success},
        // Observers
        {"an application that does not run gets no observer",
         [](Desktop& d) {
             // Creating an observer needs a running application, unlike setting a time-out, which
             // succeeds for the same `missingPid` in the case further up.
             return d.accessibility.createObserver(d.missingPid, [](const AXElement&, const std::string&) {}).code;
         },
         invalid},
        {"a notification is registered on the application",
         [](Desktop& d) {
             // Nothing is registered beforehand, so this is the plain success that the next case
             // turns into an error by registering once more.
             return registerAfter(d, d.pid, application(d, d.pid), AXNotification::windowCreated);
         },
         AXError::success},
        {"a notification is registered twice",
         [](Desktop& d) {
             // The list in braces is registered first, through the same observer and on the same
             // element, so the final call meets its own duplicate.
             return registerAfter(d, d.pid, application(d, d.pid), AXNotification::windowCreated,
                                  {AXNotification::windowCreated});
         },
         AXError::notificationAlreadyRegistered},
        {"a notification nobody delivers is registered",
         [](Desktop& d) { return registerAfter(d, d.pid, application(d, d.pid), "AXFocusedWindowChanged"); },
         AXError::notificationUnsupported},
        {"a notification is registered on another application's element",
         [](Desktop& d) {
             // The observer belongs to `pid` and the element to `otherPid`. That mismatch is an
             // illegal argument, not an invalid element, because the other application does exist.
             return registerAfter(d, d.pid, application(d, d.otherPid), AXNotification::elementDestroyed);
         },
         illegal},
        {"a notification is registered on a closed window",
         [](Desktop& d) { return registerAfter(d, d.pid, d.closedWindow, AXNotification::elementDestroyed); },
         invalid},
        {"a notification is registered through a destroyed observer",
         [](Desktop& d) {
             // The observer is made here instead of in registerAfter, which destroys its observer
             // only after registering. Creation has to succeed for the lines below, which needs
             // trust and a running `pid`.
             const AXObserverCreation creation =
                 d.accessibility.createObserver(d.pid, [](const AXElement&, const std::string&) {});
             // `creation` still holds the handle after this call, so it can be handed to
             // addNotification as a stale one.
             d.accessibility.destroyObserver(*creation.observer);
             // The element is a running application and the notification a known one, so only the
             // destroyed observer can be the cause of the error.
             return d.accessibility.addNotification(*creation.observer, application(d, d.pid),
                                                    AXNotification::windowCreated);
         },
         AXError::invalidUIElementObserver},
    };
}

// The calls here use live elements and known names, so that the lack of trust is the only thing in
// the way of those that answer apiDisabled. Two kinds of call answer as they do with trust: a
// window number asked of an application element is still an illegal argument, and a time-out can
// still be set. A backend must therefore not put one check for trust in front of every call.
std::vector<ContractCase> untrustedContractCases()
{
    using namespace AXAttribute;
    const AXError disabled = AXError::apiDisabled;
    return {
        {"an application reads its windows",
         [](Desktop& d) { return read(d, application(d, d.pid), windows); }, disabled},
        {"a window reads its size", [](Desktop& d) { return read(d, d.window, size); }, disabled},
        {"a window is asked whether it can be moved",
         [](Desktop& d) { return settable(d, d.window, position); }, disabled},
        {"a window is moved", [](Desktop& d) { return write(d, d.window, position, Point{5, 5}); }, disabled},
        {"a window is raised", [](Desktop& d) { return act(d, d.window, AXAction::raise); }, disabled},
        {"a window is asked for its number", [](Desktop& d) { return windowNumber(d, d.window); }, disabled},
        {"an application element is asked for a window number",
         [](Desktop& d) { return windowNumber(d, application(d, d.pid)); }, AXError::illegalArgument},
        {"a time-out is set, asking nobody",
         [](Desktop& d) { return d.accessibility.setMessagingTimeout(application(d, d.pid), 1); }, AXError::success},
        {"an observer is made",
         [](Desktop& d) {
             // Refused although `pid` runs; with trust the same call provides the observer that
             // the registration cases use.
             return d.accessibility.createObserver(d.pid, [](const AXElement&, const std::string&) {}).code;
         },
         disabled},
    };
}

// Works on the caller's desktop by reference, so whatever a case changes is there for the cases
// after it.
void expectContract(ContractDesktop& desktop, const std::vector<ContractCase>& cases)
{
    // The expectation does not stop the loop, so one run reports all the cases that differ. They
    // all fail on the same line, and the behaviour's text tells them apart.
    for (const ContractCase& contractCase : cases) {
        // As numbers, which Accessibility.h lists by name.
        EXPECT_EQ(static_cast<int>(contractCase.call(desktop)), static_cast<int>(contractCase.expected))
            << contractCase.behaviour;
    }
}

} // namespace corvella::testing
