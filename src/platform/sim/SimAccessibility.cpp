/*
 * Answers accessibility calls from the simulated desktop's model instead of a real system. Calls
 * that read, write, act on or register for an element go through elementCall, which logs the call,
 * runs the refusal checks in a fixed order and only then runs the operation, all under one hold of
 * the desktop's lock. Operations may therefore look up the application or window again without
 * testing for its absence. Trust queries, observer creation and removal, and the messaging
 * time-out take the lock directly and skip those checks. A call to an unresponsive application
 * costs virtual time, which passes after the lock is released.
 */
#include "platform/sim/SimAccessibility.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <type_traits>
#include <utility>

#include "platform/AXNames.h"
#include "platform/sim/DesktopModel.h"

namespace corvella {

namespace {

// Builds the log record for an element call. The window field is filled only for window elements,
// whose backendId is the window number; an application element is made with backendId 0, which
// must not show up as a window.
SimCall callOn(SimCallKind kind, const AXElement& element, std::string_view name)
{
    SimCall call{.kind = kind, .pid = element.pid(), .name = std::string(name)};
    if (element.kind() == AXElement::Kind::window) {
        call.window = static_cast<std::uint32_t>(element.backendId());
    }
    return call;
}

AXAttributeResult found(AXValue value)
{
    return {.code = AXError::success, .value = std::move(value)};
}

// Answers from the model's present state. An application without a focused window gives noValue,
// which keeps "nothing there now" apart from attributeUnsupported, "no such attribute here".
AXAttributeResult readApplication(SimApplication& application, std::string_view attribute, const DesktopModel& model)
{
    if (attribute == AXAttribute::windows) {
        return found(model.windowElements(application.spec.pid));
    }
    if (attribute == AXAttribute::focusedWindow) {
        if (!application.focusedWindow) {
            return {.code = AXError::noValue, .value = std::nullopt};
        }
        return found(windowElementOf(application.spec.pid, *application.focusedWindow));
    }
    return {.code = AXError::attributeUnsupported, .value = std::nullopt};
}

// The owner is needed because being main is not stored in the window: it is derived from the
// application's focusedWindow, so at most one window of an application reads as main. With no
// focused window the comparison is false for every number.
AXAttributeResult readWindow(const SimWindow& window, std::uint32_t number, const SimApplication& owner,
                             std::string_view attribute)
{
    const SimWindowSpec& spec = window.spec;
    if (attribute == AXAttribute::subrole) {
        return spec.subrole ? found(*spec.subrole) : AXAttributeResult{.code = AXError::noValue, .value = std::nullopt};
    }
    if (attribute == AXAttribute::minimized) {
        return found(spec.minimized);
    }
    if (attribute == AXAttribute::fullScreen) {
        return found(spec.fullScreen);
    }
    if (attribute == AXAttribute::position) {
        return found(spec.frame.origin());
    }
    if (attribute == AXAttribute::size) {
        return found(spec.frame.size());
    }
    if (attribute == AXAttribute::main) {
        return found(owner.focusedWindow == number);
    }
    if (attribute == AXAttribute::title) {
        return found(spec.title);
    }
    return {.code = AXError::attributeUnsupported, .value = std::nullopt};
}

// Also the gate for writes: writeWindow asks it first, so what the settable query reports and what
// a write accepts cannot drift apart.
AXSettableResult settableOnWindow(const SimWindowSpec& spec, std::string_view attribute)
{
    if (attribute == AXAttribute::position) {
        return {.code = AXError::success, .settable = spec.movable};
    }
    if (attribute == AXAttribute::size) {
        // Both conditions count: a window marked resizable still reports false when its size rules
        // leave it a fixed size.
        return {.code = AXError::success, .settable = spec.resizable && !hasFixedSize(spec.sizeRules)};
    }
    // Of a window's other attributes (the call has checked the name), only
    // "AXMain" can be written.
    return {.code = AXError::success, .settable = attribute == AXAttribute::main};
}

// A chosen fault answers in place of the write while it lasts.
std::optional<AXError> takeWriteFault(SimWindow& window, std::string_view attribute)
{
    const auto fault = window.writeFaults.find(attribute);
    if (fault == window.writeFaults.end()) {
        return std::nullopt;
    }
    const AXError code = fault->second.code;
    // The count includes the present write: with remaining at 2, the first write lowers it to 1
    // and fails, the second lowers it to 0, erases the fault and fails too, and the third goes
    // through. The code is copied beforehand because erasing invalidates the iterator. A fault
    // without a count stays.
    if (fault->second.remaining && --*fault->second.remaining == 0) {
        window.writeFaults.erase(fault);
    }
    return code;
}

// The order of the tests decides the answer. A fault comes first, so it is used up even by a write
// that would have been turned down for its attribute or value, and it leaves the window unchanged.
// Then comes whether the attribute can be written, and last whether the value has the right type
// and is finite.
AXError writeWindow(SimWindow& window, std::uint32_t number, SimApplication& owner, std::string_view attribute,
                    const AXValue& value)
{
    if (const auto fault = takeWriteFault(window, attribute)) {
        return *fault;
    }
    SimWindowSpec& spec = window.spec;
    if (!settableOnWindow(spec, attribute).settable) {
        return AXError::attributeUnsupported;
    }
    if (attribute == AXAttribute::position) {
        const auto* point = std::get_if<Point>(&value);
        // NaN and infinity are kept out of the frame, since later reads return whatever is stored
        // here.
        if (point == nullptr || !std::isfinite(point->x) || !std::isfinite(point->y)) {
            return AXError::illegalArgument;
        }
        spec.frame.x = point->x;
        spec.frame.y = point->y;
        return AXError::success;
    }
    if (attribute == AXAttribute::size) {
        const auto* size = std::get_if<Size>(&value);
        if (size == nullptr || !std::isfinite(size->width) || !std::isfinite(size->height)) {
            return AXError::illegalArgument;
        }
        // The window applies its own rules to the request, so success does not mean the requested
        // size was taken; a caller has to read the size back to learn the result.
        const Size granted = grantedSize(spec.sizeRules, *size);
        spec.frame.width = granted.width;
        spec.frame.height = granted.height;
        return AXError::success;
    }
    // "AXMain": true makes the window its application's main and focused one.
    const auto* main = std::get_if<bool>(&value);
    if (main == nullptr) {
        return AXError::illegalArgument;
    }
    // Writing false succeeds but changes nothing: a window loses its main state only when
    // focusedWindow changes.
    if (*main) {
        owner.focusedWindow = number;
    }
    return AXError::success;
}

// An element call's result that carries only a failure code.
template <class Result>
Result failedWith(AXError code)
{
    // The branch has to be chosen at compile time, because a plain AXError has no code member to
    // assign. For the result structs, value initialisation leaves the other fields at their
    // defaults.
    if constexpr (std::is_same_v<Result, AXError>) {
        return code;
    } else {
        Result result{};
        result.code = code;
        return result;
    }
}

// attributeUnsupported for a name the element kind does not have.
std::optional<AXError> unknownAttribute(const AXElement& element, std::string_view attribute)
{
    const bool known = element.kind() == AXElement::Kind::application ? isOneOf(AXAttribute::ofApplications, attribute)
                                                                      : isOneOf(AXAttribute::ofWindows, attribute);
    return known ? std::nullopt : std::optional(AXError::attributeUnsupported);
}

// Element and name must both match, so one observer may register the same notification for several
// elements, or several notifications for one element.
bool isRegistered(const SimObserver& observer, const AXElement& element, std::string_view notification)
{
    return std::any_of(observer.registrations.begin(), observer.registrations.end(), [&](const auto& registration) {
        return registration.first == element && registration.second == notification;
    });
}

} // namespace

// Shared ownership keeps the desktop alive for as long as this object exists.
SimAccessibility::SimAccessibility(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

// Trust ----------------------------------------------------------------------

bool SimAccessibility::isTrusted()
{
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) { return model.trusted; });
}

// Differs from isTrusted only in logging the prompt; the answer is the current state, and asking
// does not grant trust.
bool SimAccessibility::isTrustedWithPrompt()
{
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) {
        model.log({.kind = SimCallKind::trustPrompt});
        return model.trusted;
    });
}

// The callback is stored behind a shared pointer so that a notifier can copy the pointer under the
// lock and call the function after releasing it. The token comes from the counter shared by the
// model's token-keyed observers.
ObserverToken SimAccessibility::addTrustChangedObserver(std::function<void()> callback)
{
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        const std::uint64_t token = model.nextToken++;
        model.trustObservers.emplace(token, std::make_shared<const std::function<void()>>(std::move(callback)));
        return ObserverToken{token};
    });
}

// An unknown or already removed token erases nothing. Only the map's reference is dropped, so a
// notifier that has already copied the pointer still holds a valid function.
void SimAccessibility::removeTrustChangedObserver(ObserverToken token)
{
    DesktopAccess::locked(*desktop_, [&](DesktopModel& model) { model.trustObservers.erase(token.value); });
}

// Elements -------------------------------------------------------------------

AXElement SimAccessibility::applicationElement(std::int32_t pid)
{
    // Makes the element without looking at the model, so a pid that is not running gets one too;
    // elementRefusal turns it down when it is used.
    return AXElement(AXElement::Kind::application, pid, 0);
}

// Bypasses elementCall, so it also works without trust and costs no time with an unresponsive
// application. The call is logged even when the value is then refused.
AXError SimAccessibility::setMessagingTimeout(const AXElement& element, double seconds)
{
    // Setting the time-out is local: it asks neither the desktop nor the
    // application anything.
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        model.log(callOn(SimCallKind::messagingTimeout, element, {}));
        if (!std::isfinite(seconds) || seconds < 0) {
            return AXError::illegalArgument;
        }
        // The time-out belongs to the process, so setting it through a window element changes it
        // for the application and all its windows. Zero restores the six-second default, and 0.25
        // is stored as 250 milliseconds. A pid that is not running is ignored and still answers
        // success.
        if (SimApplication* application = model.findRunning(element.pid())) {
            application->messagingTimeout =
                seconds == 0 ? defaultMessagingTimeout
                             : std::chrono::round<Scheduler::Duration>(std::chrono::duration<double>(seconds));
        }
        return AXError::success;
    });
}

// A result chosen for the attribute in readResults replaces the one computed from the model. It is
// consulted only after elementCall's checks, so it cannot hide missing trust, an unresponsive
// application, an unknown name or a closed window.
AXAttributeResult SimAccessibility::attributeValue(const AXElement& element, std::string_view attribute)
{
    // The lambda captures the parameters by reference, which holds because elementCall uses the
    // checks only before it returns.
    const CallChecks checks{.names = [&] { return unknownAttribute(element, attribute); }};
    return elementCall<AXAttributeResult>(
        element, callOn(SimCallKind::attributeRead, element, attribute), checks, [&](DesktopModel& model) {
            SimApplication& application = model.applications.at(element.pid());
            if (element.kind() == AXElement::Kind::application) {
                const auto chosen = application.readResults.find(attribute);
                return chosen != application.readResults.end() ? chosen->second
                                                                : readApplication(application, attribute, model);
            }
            // The dereference relies on elementRefusal having found the open window under the same
            // lock.
            const SimWindow& window = *model.findOpenWindow(element);
            const auto chosen = window.readResults.find(attribute);
            return chosen != window.readResults.end()
                       ? chosen->second
                       : readWindow(window, static_cast<std::uint32_t>(element.backendId()), application, attribute);
        });
}

// For an application element a known name gives success with settable false, while an unknown name
// is refused as attributeUnsupported before the operation runs.
AXSettableResult SimAccessibility::isAttributeSettable(const AXElement& element, std::string_view attribute)
{
    const CallChecks checks{.names = [&] { return unknownAttribute(element, attribute); }};
    return elementCall<AXSettableResult>(
        element, callOn(SimCallKind::settableQuery, element, attribute), checks, [&](DesktopModel& model) {
            if (element.kind() == AXElement::Kind::application) {
                return AXSettableResult{.code = AXError::success, .settable = false};
            }
            return settableOnWindow(model.findOpenWindow(element)->spec, attribute);
        });
}

AXError SimAccessibility::setAttributeValue(const AXElement& element, std::string_view attribute, const AXValue& value)
{
    SimCall call = callOn(SimCallKind::attributeWrite, element, attribute);
    // The value is recorded before any check, so the log shows what was asked even when the write
    // is refused or the size granted differs.
    call.value = value;
    // An application element has no attribute to write, whatever its name.
    const CallChecks checks{.names = [&]() -> std::optional<AXError> {
        // Skipping the name check for applications affects which error wins: writing an unknown
        // name to an application that is not running gives invalidUIElement, not
        // attributeUnsupported.
        return element.kind() == AXElement::Kind::window ? unknownAttribute(element, attribute) : std::nullopt;
    }};
    return elementCall<AXError>(element, std::move(call), checks, [&](DesktopModel& model) {
        if (element.kind() == AXElement::Kind::application) {
            return AXError::attributeUnsupported;
        }
        return writeWindow(*model.findOpenWindow(element), static_cast<std::uint32_t>(element.backendId()),
                           model.applications.at(element.pid()), attribute, value);
    });
}

// The action is tested inside the operation, after the element checks, so an unknown action on a
// closed window answers invalidUIElement rather than actionUnsupported.
AXError SimAccessibility::performAction(const AXElement& element, std::string_view action)
{
    return elementCall<AXError>(element, callOn(SimCallKind::action, element, action), {}, [&](DesktopModel& model) {
        if (element.kind() != AXElement::Kind::window || action != AXAction::raise) {
            return AXError::actionUnsupported;
        }
        model.raise(static_cast<std::uint32_t>(element.backendId()));
        return AXError::success;
    });
}

AXWindowNumberResult SimAccessibility::windowNumber(const AXElement& element)
{
    // Only a window element has a number, which is clear before anything is asked.
    const CallChecks checks{.arguments = [&](DesktopModel&) -> std::optional<AXError> {
        return element.kind() == AXElement::Kind::window ? std::nullopt : std::optional(AXError::illegalArgument);
    }};
    return elementCall<AXWindowNumberResult>(
        element, callOn(SimCallKind::windowNumberQuery, element, {}), checks, [&](DesktopModel& model) {
            // Lets a window that is otherwise usable fail to tell its number; callers must cope
            // with failure here even though reads on the same element succeed.
            if (!model.findOpenWindow(element)->spec.reportsWindowNumber) {
                return AXWindowNumberResult{.code = AXError::failure, .windowNumber = std::nullopt};
            }
            return AXWindowNumberResult{.code = AXError::success,
                                        .windowNumber = static_cast<std::uint32_t>(element.backendId())};
        });
}

// Observers ------------------------------------------------------------------

AXObserverCreation SimAccessibility::createObserver(std::int32_t pid, AXObserverCallback callback)
{
    // Creation does not go through elementCall: it is not logged, and an unresponsive application
    // neither refuses it nor costs time. Trust is tested before the process, so without trust even
    // an unknown pid answers apiDisabled.
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        if (!model.trusted) {
            return AXObserverCreation{.code = AXError::apiDisabled, .observer = std::nullopt};
        }
        if (model.findRunning(pid) == nullptr) {
            return AXObserverCreation{.code = AXError::invalidUIElement, .observer = std::nullopt};
        }
        const std::uint64_t id = model.nextObserverId++;
        model.axObservers.emplace(
            id, SimObserver{.pid = pid,
                            .callback = std::make_shared<const AXObserverCallback>(std::move(callback)),
                            .registrations = {}});
        return AXObserverCreation{.code = AXError::success, .observer = AXObserverId{id}};
    });
}

// The checks are passed as arguments, so they come before trust and responsiveness: a destroyed
// observer answers invalidUIElementObserver even without trust, and no time passes.
AXError SimAccessibility::addNotification(AXObserverId observer, const AXElement& element,
                                          std::string_view notification)
{
    // The observer, the name and the process are checked here before the
    // application is asked anything.
    const auto check = [&](DesktopModel& model) -> std::optional<AXError> {
        const auto found = model.axObservers.find(observer.value);
        if (found == model.axObservers.end()) {
            return AXError::invalidUIElementObserver;
        }
        if (!isOneOf(AXNotification::observable, notification)) {
            return AXError::notificationUnsupported;
        }
        // An observer serves one process: one created for pid 1001 cannot register an element of
        // pid 1002.
        if (found->second.pid != element.pid()) {
            return AXError::illegalArgument;
        }
        return std::nullopt;
    };
    return elementCall<AXError>(
        element, callOn(SimCallKind::notificationRegistration, element, notification), {.arguments = check},
        [&](DesktopModel& model) {
            // The entry must exist, since the check above found it and the lock has not been
            // released since.
            SimObserver& registered = model.axObservers.at(observer.value);
            // A repeated registration is reported and not stored, so the list holds each pair of
            // element and name once.
            if (isRegistered(registered, element, notification)) {
                return AXError::notificationAlreadyRegistered;
            }
            registered.registrations.emplace_back(element, std::string(notification));
            return AXError::success;
        });
}

// The registrations live inside the observer's entry and go with it; an unknown id does nothing.
void SimAccessibility::destroyObserver(AXObserverId observer)
{
    DesktopAccess::locked(*desktop_, [&](DesktopModel& model) { model.axObservers.erase(observer.value); });
}

// The shared path of element calls -------------------------------------------

template <class Result, class Operation>
Result SimAccessibility::elementCall(const AXElement& element, SimCall call, const CallChecks& checks,
                                     Operation operation)
{
    // Carries the wait out of the locked section; it stays empty unless callRefusal names a
    // time-out.
    std::optional<Scheduler::Duration> timeout;
    Result result = DesktopAccess::locked(*desktop_, [&](DesktopModel& model) -> Result {
        // Logged before any check, so refused calls are on record too.
        model.log(std::move(call));
        if (const std::optional<AXError> refused = checks.arguments ? checks.arguments(model) : std::nullopt) {
            return failedWith<Result>(*refused);
        }
        // Comes before the name and element checks, so an unresponsive application answers
        // cannotComplete even for an unknown attribute or a closed window.
        if (const auto refused = callRefusal(model, element)) {
            timeout = refused->timeout;
            return failedWith<Result>(refused->code);
        }
        // Names are tested before the element: an unknown attribute on a closed window answers
        // attributeUnsupported. An empty function means the call has no such check.
        if (const std::optional<AXError> refused = checks.names ? checks.names() : std::nullopt) {
            return failedWith<Result>(*refused);
        }
        if (const std::optional<AXError> refused = elementRefusal(model, element)) {
            return failedWith<Result>(*refused);
        }
        return operation(model);
    });
    // Time passes outside the lock: advancing runs the clock's due tasks,
    // which may call back into the desktop.
    if (VirtualClock* clock = DesktopAccess::clock(*desktop_); timeout && clock != nullptr) {
        // With the default time-out, one call to an unresponsive application moves the clock six
        // seconds ahead before it returns. Without a clock the failure comes back at once.
        clock->advance(*timeout);
    }
    return result;
}

// Finds reasons that stop a call whatever it asks. Missing trust fails at once, without a
// time-out; an unresponsive application makes the caller wait its full messaging time-out.
std::optional<SimAccessibility::Refusal> SimAccessibility::callRefusal(DesktopModel& model, const AXElement& element)
{
    if (!model.trusted) {
        return Refusal{.code = AXError::apiDisabled, .timeout = std::nullopt};
    }
    const SimApplication* application = model.findRunning(element.pid());
    // A pid that is not running passes here on purpose and is turned down by elementRefusal, after
    // the name check and without any wait.
    if (application != nullptr && application->spec.unresponsive) {
        return Refusal{.code = AXError::cannotComplete, .timeout = application->messagingTimeout};
    }
    return std::nullopt;
}

// Establishes what the operations depend on: the process runs and, for a window element, the
// window is open. Both failures give the same code, so a caller cannot tell a closed window from
// an ended application.
std::optional<AXError> SimAccessibility::elementRefusal(DesktopModel& model, const AXElement& element)
{
    if (model.findRunning(element.pid()) == nullptr) {
        return AXError::invalidUIElement;
    }
    if (element.kind() == AXElement::Kind::window && model.findOpenWindow(element) == nullptr) {
        return AXError::invalidUIElement;
    }
    return std::nullopt;
}

} // namespace corvella
