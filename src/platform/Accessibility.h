#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/Geometry.h"
#include "platform/ObserverToken.h"

// The Accessibility interface: reading and writing other applications' window
// attributes by name, and observing their window notifications.
//
// Threads: M = main thread only; W = also from the window worker's thread.
// Every callback of this interface runs on the main thread (see EventSource.h).
//
// What backends offer, by name (the names are in AXNames.h):
// - application element: "AXWindows" (list of its window elements),
//   "AXFocusedWindow" (a window element; noValue when it has none);
// - window element: "AXSubrole" (text, "AXStandardWindow" for a normal
//   window, another text for dialogs, panels and the like), "AXMinimized" and
//   "AXFullScreen" (Boolean), "AXPosition" (Point) and "AXSize" (Size): the
//   window's frame with its decorations, in top-left-origin global
//   coordinates like the window list's bounds, "AXMain" (Boolean; writing true
//   makes it its application's main, focused window), "AXTitle" (text, possibly
//   empty);
// - settable: "AXPosition" and "AXSize" (unless the window forbids moving or
//   resizing) and "AXMain"; every other attribute reads as not settable;
// - action on a window element: "AXRaise" (to the front of the stack);
// - notifications registered on an application element, about that
//   process's windows: "AXWindowCreated", "AXUIElementDestroyed",
//   "AXWindowMiniaturized", "AXWindowDeminiaturized".

namespace corvella {

// Result codes. The numbers are fixed because logs print them.
enum class AXError : std::int32_t {
    success = 0,
    failure = -25200,                   // the backend failed for a reason of its own
    illegalArgument = -25201,           // a value of the wrong type, a bad time-out, an element of another process
    invalidUIElement = -25202,          // the element is gone: window closed, or no application runs with that pid
    invalidUIElementObserver = -25203,  // the observer was destroyed or never existed
    cannotComplete = -25204,            // the application did not answer within the messaging time-out
    attributeUnsupported = -25205,      // the element has no such attribute, or cannot set it
    actionUnsupported = -25206,         // the element has no such action
    notificationUnsupported = -25207,   // the backend cannot deliver that notification
    notificationAlreadyRegistered = -25209,
    apiDisabled = -25211,               // the process is not trusted: every element call answers this
    noValue = -25212,                   // the attribute exists but has no value now
};

// A handle to one application or window of another process. Callers only copy,
// compare and pass it back; equal handles name the same element. The parts are
// for backends, which alone make handles.
class AXElement {
public:
    enum class Kind : std::uint8_t { application, window };

    AXElement(Kind kind, std::int32_t pid, std::uint64_t backendId)
        : kind_(kind), pid_(pid), backendId_(backendId)
    {
    }

    Kind kind() const { return kind_; }
    std::int32_t pid() const { return pid_; }
    // The backend's own name for the element (the X11 backend: the window id;
    // 0 for an application element).
    std::uint64_t backendId() const { return backendId_; }

    friend bool operator==(const AXElement&, const AXElement&) = default;

private:
    Kind kind_;
    std::int32_t pid_;
    std::uint64_t backendId_;
};

// A value of a type the layer does not model (a number where a Boolean was
// expected, say); it lets a backend or a test present a malformed attribute.
struct AXOtherValue {
    friend bool operator==(const AXOtherValue&, const AXOtherValue&) = default;
};

// An attribute value: text, Boolean, point, size, one element, a list of
// elements, or something else. Build text values from std::string explicitly.
using AXValue = std::variant<std::string, bool, Point, Size, AXElement, std::vector<AXElement>, AXOtherValue>;

// A read: the value is present only when the code is success; even then it may
// be missing, which callers treat like noValue.
struct AXAttributeResult {
    AXError code = AXError::failure;
    std::optional<AXValue> value;
};

// A settable query: `settable` means something only when the code is success.
struct AXSettableResult {
    AXError code = AXError::failure;
    bool settable = false;
};

// The window number of a window element, the same number as the window list's
// `windowNumber`. A failed code, or a number of 0, means "unknown".
struct AXWindowNumberResult {
    AXError code = AXError::failure;
    std::optional<std::uint32_t> windowNumber;
};

// Names one observer made by createObserver.
struct AXObserverId {
    std::uint64_t value = 0;

    friend bool operator==(const AXObserverId&, const AXObserverId&) = default;
};

struct AXObserverCreation {
    AXError code = AXError::failure;
    std::optional<AXObserverId> observer;  // present exactly when the code is success
};

// Receives the element a notification is about (for window notifications, the
// window) and the notification's name.
using AXObserverCallback = std::function<void(const AXElement& element, const std::string& notification)>;

// Ends a batch of element calls (Accessibility::beginBatch) when it goes out
// of scope, on the thread that began it. Empty for a backend that keeps no
// batches, and for a batch begun inside another one.
class AXBatchScope {
public:
    AXBatchScope() = default;
    explicit AXBatchScope(std::function<void()> end) : end_(std::move(end)) {}
    AXBatchScope(AXBatchScope&& other) noexcept : end_(std::exchange(other.end_, {})) {}
    AXBatchScope& operator=(AXBatchScope&&) = delete;
    ~AXBatchScope()
    {
        if (end_) {
            end_();
        }
    }

private:
    std::function<void()> end_;
};

class Accessibility {
public:
    virtual ~Accessibility() = default;

    // Trust ---------------------------------------------------------------

    // M, W. Whether this process may use the element calls; never asks.
    virtual bool isTrusted() = 0;
    // M. The same check, asking the user for access when it is missing (the
    // X11 backend has no prompt and only checks again).
    virtual bool isTrustedWithPrompt() = 0;
    // M. A hint that trust may have changed (callers check again); the callback
    // carries no answer of its own. Returns the token for removal.
    virtual ObserverToken addTrustChangedObserver(std::function<void()> callback) = 0;
    // M. After it returns, that callback is never called again.
    virtual void removeTrustChangedObserver(ObserverToken token) = 0;

    // Elements (M, W) -----------------------------------------------------
    // Every call on an element of an application that does not answer returns
    // cannotComplete once its process's messaging time-out has passed. A call
    // answers apiDisabled without trust; then reads, settable queries and
    // writes to a window answer attributeUnsupported for an attribute name its
    // kind of element never has; then invalidUIElement for an element that is
    // gone; then the call's own codes.

    // The application element of a process. Always made; when no application
    // runs with that pid, calls on it answer invalidUIElement.
    virtual AXElement applicationElement(std::int32_t pid) = 0;
    // Sets the time-out, in seconds, of every later call on an element of the
    // element's process, from any thread; 0 restores the default (6 seconds).
    // A negative or non-finite value gives illegalArgument and changes nothing;
    // any other succeeds without asking anyone, trusted or not.
    virtual AXError setMessagingTimeout(const AXElement& element, double seconds) = 0;
    // Reads an attribute by name.
    virtual AXAttributeResult attributeValue(const AXElement& element, std::string_view attribute) = 0;
    // Whether the attribute can be written now.
    virtual AXSettableResult isAttributeSettable(const AXElement& element, std::string_view attribute) = 0;
    // Writes an attribute. Success means the request reached the window: the
    // window may still keep another frame (size rules), and the next read tells
    // what it took.
    virtual AXError setAttributeValue(const AXElement& element, std::string_view attribute, const AXValue& value) = 0;
    // Performs an action by name ("AXRaise").
    virtual AXError performAction(const AXElement& element, std::string_view action) = 0;
    // The window number of a window element; illegalArgument, before anything
    // else, for an application element.
    virtual AXWindowNumberResult windowNumber(const AXElement& element) = 0;
    // Begins a batch of calls on the calling thread, for one pass over several
    // windows or one refresh of what the views show; it ends with the returned
    // scope. Inside it a backend may answer reads (of elements, and the trust,
    // the running applications, the window list and the screens) from one
    // look at the desktop, each part taken at the batch's first call that
    // needs it and kept up to date with the batch's own writes, and may hold
    // writes and actions back until the batch ends, when they go out
    // together. Nothing outside the batch sees what it read or holds.
    virtual AXBatchScope beginBatch() = 0;

    // Observers (M) -------------------------------------------------------

    // Makes an observer for one process; its callback runs on the main thread
    // for each notification registered through it. apiDisabled without trust;
    // invalidUIElement when no application runs with that pid.
    virtual AXObserverCreation createObserver(std::int32_t pid, AXObserverCallback callback) = 0;
    // Registers one notification by name on an element of the observer's
    // process (the application element). Codes: success;
    // notificationUnsupported for a name outside the four above;
    // notificationAlreadyRegistered for a repeat on the same element;
    // illegalArgument for an element of another process;
    // invalidUIElementObserver for a destroyed observer; and the element
    // codes (invalidUIElement, cannotComplete, apiDisabled).
    virtual AXError addNotification(AXObserverId observer, const AXElement& element, std::string_view notification) = 0;
    // Ends the observer and all its registrations; after it returns its
    // callback is never called again. May be called from inside that callback;
    // an unknown observer is ignored.
    virtual void destroyObserver(AXObserverId observer) = 0;
};

} // namespace corvella
