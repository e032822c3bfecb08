/*
 * Answers reads, writes, actions and observer registrations on applications and windows out of X11
 * state. A call that needs a process or window opens an ElementCall, stops at its error, looks up
 * the process's windows or the one window, and only then reads or changes anything. Reads go
 * through call.reads(); changes are left in call.held() as requests to the window manager, so
 * success means that a request was accepted, not that it was carried out. Time-outs, observers,
 * active windows and batches are shared through the context.
 */
#include "platform/x11/X11Accessibility.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/AXNames.h"
#include "platform/x11/ElementLookup.h"
#include "platform/x11/SizeHints.h"
#include "platform/x11/WindowManagerInfo.h"
#include "platform/x11/WindowPlacement.h"

namespace corvella::x11 {

namespace {

// The range X coordinates and sizes can take.
constexpr double coordinateLimit = 32767;

AXAttributeResult failed(AXError error) { return AXAttributeResult{error, std::nullopt}; }

AXAttributeResult value(AXValue value) { return AXAttributeResult{AXError::success, std::move(value)}; }

// Kinds other than normal and dialog, such as utility, dock and splash, all report the floating
// subrole, so no kind is left without one.
std::string subroleOf(WindowKind kind)
{
    switch (kind) {
    case WindowKind::normal:
        return std::string(AXSubrole::standardWindow);
    case WindowKind::dialog:
        return std::string(AXSubrole::dialog);
    default:
        return std::string(AXSubrole::floatingWindow);
    }
}

// Gatekeeper for setAttributeValue. writeWindowAttribute takes whatever is neither position nor
// size to be main, so an attribute that becomes settable here needs its own branch there first.
bool settable(const xcb_ewmh_connection_t& ewmh, const WindowFacts& facts, std::string_view attribute)
{
    if (attribute == AXAttribute::position) {
        return facts.allows(ewmh._NET_WM_ACTION_MOVE);
    }
    // The resize action alone is not enough: a window whose minimum and maximum sizes are equal
    // has no other size to take.
    if (attribute == AXAttribute::size) {
        return facts.allows(ewmh._NET_WM_ACTION_RESIZE) && !isFixedSize(facts.sizeHints);
    }
    return attribute == AXAttribute::main;
}

AXElement windowElement(std::int32_t pid, xcb_window_t window)
{
    return AXElement(AXElement::Kind::window, pid, window);
}

// A finite point or size within the X range; none for anything else.
std::optional<Point> usablePoint(const AXValue& value)
{
    const Point* point = std::get_if<Point>(&value);
    // The finite check has to come before the clamp: NaN compares false with both limits and would
    // pass through std::clamp unchanged, while an infinity would turn into a plausible coordinate.
    if (point == nullptr || !std::isfinite(point->x) || !std::isfinite(point->y)) {
        return std::nullopt;
    }
    // Out-of-range values are pulled in, not refused: (40000, -5) becomes (32767, -5). Negative
    // coordinates stay, since monitors left of or above the primary one have them in the global
    // space.
    return Point{std::clamp(point->x, -coordinateLimit, coordinateLimit),
                 std::clamp(point->y, -coordinateLimit, coordinateLimit)};
}

std::optional<Size> usableSize(const AXValue& value)
{
    const Size* size = std::get_if<Size>(&value);
    if (size == nullptr || !std::isfinite(size->width) || !std::isfinite(size->height)) {
        return std::nullopt;
    }
    // The lower limit is 1 because an X window cannot have a zero width or height: 0 by 50000
    // becomes 1 by 32767.
    return Size{std::clamp(size->width, 1.0, coordinateLimit), std::clamp(size->height, 1.0, coordinateLimit)};
}

AXAttributeResult applicationAttribute(X11Context& context, ElementCall& call, std::int32_t pid,
                                       std::string_view attribute)
{
    // Checked before the lookup, so an unknown attribute gives attributeUnsupported whatever state
    // the process's windows are in.
    if (!isOneOf(AXAttribute::ofApplications, attribute)) {
        return failed(AXError::attributeUnsupported);
    }
    const ProcessWindows windows = lookUpProcessWindows(call, pid);
    if (windows.error != AXError::success) {
        return failed(windows.error);
    }
    if (attribute == AXAttribute::windows) {
        std::vector<AXElement> elements;
        for (const xcb_window_t window : windows.windows) {
            elements.push_back(windowElement(pid, window));
        }
        // When the lookup succeeds without finding windows, this is an empty list with success,
        // not noValue.
        return value(std::move(elements));
    }
    // Every listed application attribute other than windows ends up here and is answered with the
    // focused window. A new entry in the list needs a branch above this line.
    call.reads().refreshActiveWindows(context.activeWindows, *call.connection, call.deadline);
    const auto focused = context.activeWindows.focusedWindowOf(pid);
    // The focus record and the window list come from separate reads and may disagree. A focused
    // window that is not in the list is not handed out as an element.
    if (!focused || std::find(windows.windows.begin(), windows.windows.end(), *focused) == windows.windows.end()) {
        return failed(AXError::noValue);
    }
    return value(windowElement(pid, *focused));
}

// Subrole, minimised and full-screen state come straight from the facts already read; position,
// main and title ask call.reads() for more, and only when they are wanted.
AXAttributeResult windowAttribute(X11Context& context, ElementCall& call, const WindowFacts& facts,
                                  std::string_view attribute)
{
    if (attribute == AXAttribute::subrole) {
        return value(subroleOf(facts.kind));
    }
    if (attribute == AXAttribute::minimized) {
        return value(facts.hidden);
    }
    if (attribute == AXAttribute::fullScreen) {
        return value(facts.fullScreen);
    }
    // The believed frame counts the requests still held or on their way, so a caller that sets a
    // size and reads it back gets the size the request leads to, not the one the window still has.
    if (attribute == AXAttribute::size) {
        return value(believedFrame(call, facts).size());
    }
    // Frames are kept in root coordinates and shifted only on the way out. With the primary
    // monitor at root (1920, 0), a frame at root x 2000 reads as x 80.
    if (attribute == AXAttribute::position) {
        const GlobalSpace space = call.reads().space(*call.connection, call.deadline);
        return value(space.windowFrameFromRoot(believedFrame(call, facts)).origin());
    }
    if (attribute == AXAttribute::main) {
        call.reads().refreshActiveWindows(context.activeWindows, *call.connection, call.deadline);
        // Main is judged within the window's own process, not across the desktop, so windows of
        // several applications can be main at once. The facts must carry a pid here.
        return value(context.activeWindows.focusedWindowOf(*facts.pid) == facts.window);
    }
    if (attribute == AXAttribute::title) {
        WindowTitle title = call.reads().title(*call.connection, facts.window, call.deadline);
        // A failed read is told apart from a missing title: a window without one gives an empty
        // string with success.
        if (title.status != ReplyStatus::ok) {
            return failed(errorFor(title.status));
        }
        return value(std::move(title.text));
    }
    return failed(AXError::attributeUnsupported);
}

// Expects settable() to have agreed to the attribute. A value of the wrong type gives
// illegalArgument, and nothing is held for it.
AXError writeWindowAttribute(ElementCall& call, const WindowFacts& facts, std::string_view attribute,
                             const AXValue& newValue)
{
    if (attribute == AXAttribute::position) {
        const auto point = usablePoint(newValue);
        if (!point) {
            return AXError::illegalArgument;
        }
        // The reverse of the shift done when reading: with the primary monitor at root (1920, 0),
        // a requested x of 80 goes out as root x 2000.
        const GlobalSpace space = call.reads().space(*call.connection, call.deadline);
        moveFrame(call, facts, space.rootFromGlobal(*point));
        return AXError::success;
    }
    if (attribute == AXAttribute::size) {
        const auto size = usableSize(newValue);
        if (!size) {
            return AXError::illegalArgument;
        }
        // The size is that of the outer frame, decorations included. The window's size hints may
        // change it, and the result is still success; reading the size back shows what was
        // predicted.
        resizeFrame(call, facts, *size);
        return AXError::success;
    }
    // Only main is left at this point, and its value must be a bool.
    const bool* main = std::get_if<bool>(&newValue);
    if (main == nullptr) {
        return AXError::illegalArgument;
    }
    // Nothing to do for false: another window becomes main only by its own activation.
    if (*main) {
        call.held().holdActivation(facts.window);
    }
    return AXError::success;
}

} // namespace

// Trust here stands for being able to work at all: this thread has a connection, and a live EWMH
// window manager that lists its clients is running. No element is involved, so the general call
// bound applies instead of a process's messaging time-out.
bool X11Accessibility::isTrusted()
{
    XcbConnection* connection = context_->connections->forThisThread();
    if (connection == nullptr) {
        return false;
    }
    DesktopLook own;
    return lookForCall(*context_, own)
        .manager(*context_, *connection, deadlineAfter(defaultCallBound))
        .present(*connection->ewmh());
}

// There is no prompt to show, so both questions have the same answer.
bool X11Accessibility::isTrustedWithPrompt() { return isTrusted(); }

ObserverToken X11Accessibility::addTrustChangedObserver(std::function<void()> callback)
{
    return context_->trustObservers.add(std::move(callback));
}

void X11Accessibility::removeTrustChangedObserver(ObserverToken token) { context_->trustObservers.remove(token); }

// Makes no request and does not check the pid; the calls that use the element do their own lookup.
// The 0 fills the place where a window element has its window id.
AXElement X11Accessibility::applicationElement(std::int32_t pid)
{
    return AXElement(AXElement::Kind::application, pid, 0);
}

AXError X11Accessibility::setMessagingTimeout(const AXElement& element, double seconds)
{
    // Zero passes on purpose, as it restores the default. Very large values pass too, because
    // deadlineFor() caps them at a day.
    if (!std::isfinite(seconds) || seconds < 0) {
        return AXError::illegalArgument;
    }
    // Stored by pid: setting it on one window's element changes the time-out for all elements of
    // that process.
    context_->timeouts.set(element.pid(), seconds);
    return AXError::success;
}

AXAttributeResult X11Accessibility::attributeValue(const AXElement& element, std::string_view attribute)
{
    ElementCall call = beginElementCall(*context_, element);
    if (call.error != AXError::success) {
        return failed(call.error);
    }
    if (element.kind() == AXElement::Kind::application) {
        return applicationAttribute(*context_, call, element.pid(), attribute);
    }
    // An unknown name is turned away before the window is looked up, so it gives
    // attributeUnsupported even for a window that is gone.
    if (!isOneOf(AXAttribute::ofWindows, attribute)) {
        return failed(AXError::attributeUnsupported);
    }
    const WindowLookup lookup = lookUpWindow(call, element);
    if (lookup.error != AXError::success) {
        return failed(lookup.error);
    }
    // The facts may be dereferenced only because the lookup's error was ruled out first.
    return windowAttribute(*context_, call, *lookup.facts, attribute);
}

AXSettableResult X11Accessibility::isAttributeSettable(const AXElement& element, std::string_view attribute)
{
    ElementCall call = beginElementCall(*context_, element);
    if (call.error != AXError::success) {
        return AXSettableResult{call.error, false};
    }
    if (element.kind() == AXElement::Kind::application) {
        if (!isOneOf(AXAttribute::ofApplications, attribute)) {
            return AXSettableResult{AXError::attributeUnsupported, false};
        }
        // No application attribute can be set. The lookup only decides whether that false comes
        // with success or with an error about the process.
        const ProcessWindows windows = lookUpProcessWindows(call, element.pid());
        return AXSettableResult{windows.error, false};
    }
    if (!isOneOf(AXAttribute::ofWindows, attribute)) {
        return AXSettableResult{AXError::attributeUnsupported, false};
    }
    const WindowLookup lookup = lookUpWindow(call, element);
    if (lookup.error != AXError::success) {
        return AXSettableResult{lookup.error, false};
    }
    return AXSettableResult{AXError::success, settable(*call.connection->ewmh(), *lookup.facts, attribute)};
}

AXError X11Accessibility::setAttributeValue(const AXElement& element, std::string_view attribute,
                                            const AXValue& newValue)
{
    ElementCall call = beginElementCall(*context_, element);
    if (call.error != AXError::success) {
        return call.error;
    }
    if (element.kind() == AXElement::Kind::application) {
        // The attribute name plays no part for applications: a failed lookup is reported first,
        // and otherwise any name is unsupported.
        const ProcessWindows windows = lookUpProcessWindows(call, element.pid());
        return windows.error != AXError::success ? windows.error : AXError::attributeUnsupported;
    }
    if (!isOneOf(AXAttribute::ofWindows, attribute)) {
        return AXError::attributeUnsupported;
    }
    const WindowLookup lookup = lookUpWindow(call, element);
    if (lookup.error != AXError::success) {
        return lookup.error;
    }
    // Comes before the value is looked at. Setting minimized gives attributeUnsupported whatever
    // the value, while setting a movable window's position to a bool gets past this and gives
    // illegalArgument.
    if (!settable(*call.connection->ewmh(), *lookup.facts, attribute)) {
        return AXError::attributeUnsupported;
    }
    return writeWindowAttribute(call, *lookup.facts, attribute, newValue);
}

AXError X11Accessibility::performAction(const AXElement& element, std::string_view action)
{
    ElementCall call = beginElementCall(*context_, element);
    if (call.error != AXError::success) {
        return call.error;
    }
    if (element.kind() == AXElement::Kind::application) {
        const ProcessWindows windows = lookUpProcessWindows(call, element.pid());
        return windows.error != AXError::success ? windows.error : AXError::actionUnsupported;
    }
    const WindowLookup lookup = lookUpWindow(call, element);
    if (lookup.error != AXError::success) {
        return lookup.error;
    }
    // Unlike attribute names, the action is checked after the lookup, so a failed lookup takes
    // precedence over an unknown action.
    if (action != AXAction::raise) {
        return AXError::actionUnsupported;
    }
    // Restacking raises the window without focusing it, as raising does;
    // activation is the fallback for window managers without it.
    if (call.reads().manager().supports(call.connection->ewmh()->_NET_RESTACK_WINDOW)) {
        call.held().holdRestack(lookup.facts->window);
    } else {
        call.held().holdActivation(lookup.facts->window);
    }
    return AXError::success;
}

AXWindowNumberResult X11Accessibility::windowNumber(const AXElement& element)
{
    // An application element has no window number and is refused before any call is begun.
    if (element.kind() != AXElement::Kind::window) {
        return AXWindowNumberResult{AXError::illegalArgument, std::nullopt};
    }
    ElementCall call = beginElementCall(*context_, element);
    if (call.error != AXError::success) {
        return AXWindowNumberResult{call.error, std::nullopt};
    }
    const WindowLookup lookup = lookUpWindow(call, element);
    if (lookup.error != AXError::success) {
        return AXWindowNumberResult{lookup.error, std::nullopt};
    }
    // The number is the X window id, given out only after the lookup has found the window.
    return AXWindowNumberResult{AXError::success, lookup.facts->window};
}

AXBatchScope X11Accessibility::beginBatch()
{
    // When no batch was opened, the scope returned is empty, so it cannot close a batch that it
    // does not own.
    if (!context_->batches.open(*context_)) {
        return {};
    }
    // Captures the context and not this object, so closing the batch does not go through the
    // X11Accessibility that began it.
    return AXBatchScope([context = context_] { context->batches.close(); });
}

AXObserverCreation X11Accessibility::createObserver(std::int32_t pid, AXObserverCallback callback)
{
    ElementCall call = beginElementCall(*context_, pid);
    if (call.error != AXError::success) {
        return AXObserverCreation{call.error, std::nullopt};
    }
    // The observer is created only once the process's windows have been looked up without error,
    // so a failed creation leaves nothing to destroy.
    const ProcessWindows windows = lookUpProcessWindows(call, pid);
    if (windows.error != AXError::success) {
        return AXObserverCreation{windows.error, std::nullopt};
    }
    return AXObserverCreation{AXError::success, context_->axObservers.create(pid, std::move(callback))};
}

AXError X11Accessibility::addNotification(AXObserverId observer, const AXElement& element,
                                          std::string_view notification)
{
    // The checks that need no element call come first: the observer exists, the notification is
    // known, and the element belongs to the one process the observer was created for.
    const auto pid = context_->axObservers.pidOf(observer);
    if (!pid) {
        return AXError::invalidUIElementObserver;
    }
    if (!isOneOf(AXNotification::observable, notification)) {
        return AXError::notificationUnsupported;
    }
    if (element.pid() != *pid) {
        return AXError::illegalArgument;
    }
    ElementCall call = beginElementCall(*context_, *pid);
    if (call.error != AXError::success) {
        return call.error;
    }
    // An application element needs only its process to be found; a window element needs that very
    // window.
    const AXError found = element.kind() == AXElement::Kind::application ? lookUpProcessWindows(call, *pid).error
                                                                         : lookUpWindow(call, element).error;
    if (found != AXError::success) {
        return found;
    }
    // Once the checks above have passed, a refusal by add() is reported as a registration that is
    // already there.
    return context_->axObservers.add(observer, element, notification) ? AXError::success
                                                                      : AXError::notificationAlreadyRegistered;
}

void X11Accessibility::destroyObserver(AXObserverId observer) { context_->axObservers.destroy(observer); }

} // namespace corvella::x11
