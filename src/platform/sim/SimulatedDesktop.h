#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "platform/AXNames.h"
#include "platform/Accessibility.h"
#include "platform/HotKeys.h"
#include "platform/LoginItems.h"
#include "platform/Screens.h"
#include "platform/VirtualClock.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"

// The simulated desktop: a deterministic model of screens, applications and
// windows that the simulated Platform (SimulatedPlatform.h) answers from, with
// knobs for tests to set it up, change it, inject faults, fire events and read
// back what was sent.
//
// Threads: every member may be called from any thread; one mutex guards the
// model. No callback ever runs while that mutex is held, so callbacks may call
// back into the desktop or the Platform.
//
// Delivery: the simulated Platform has no event queue. Every callback (workspace
// and Accessibility observers, the trust hint, the hot-key handler, outside
// presses) runs synchronously from the knob that fires it (the post... and
// press... calls below), on the caller's thread, after the state has changed.
// No Platform call ever fires a callback, so a caller is never re-entered by its
// own request, and EventSource::dispatchPending() has nothing to do.
//
// Misuse of a knob (an unknown pid or window number, a window for an
// application that is not running, changing a removed window, adding a pid that
// is running already, an empty bundle identifier) throws std::invalid_argument:
// it is a mistake in the test, not a simulated fault.

namespace corvella {

// Sizes a window accepts; a written "AXSize" is first clamped to the minimum
// and maximum, then rounded down to a whole number of increments above the
// minimum. A window whose minimum equals its maximum has a fixed size, and its
// "AXSize" reads as not settable.
struct SimSizeRules {
    Size minimum{};                 // 0 x 0: no minimum
    std::optional<Size> maximum{};  // none: no maximum
    Size increment{};               // a 0 component: any size along that axis
};

// One application. Applications are listed in the order they were added.
struct SimApplicationSpec {
    // 0: the desktop picks the next free pid (1001, 1002, ...).
    std::int32_t pid = 0;
    std::optional<std::string> bundleIdentifier{};
    std::optional<std::string> name{};
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    // Its windows leave the window list (Accessibility still lists them).
    bool hidden = false;
    // Fault: every element call on it (reads, settable queries, writes,
    // actions, window numbers, notification registrations) fails with
    // cannotComplete once its messaging time-out has passed. No real time
    // passes: the desktop's VirtualClock, when it has one, is advanced by the
    // time-out instead (outside the desktop's lock).
    bool unresponsive = false;
};

// One window. Its Accessibility frame is `frame`; the window list reports
// `frame` plus `listDelta`. A new window goes to the front of the stack.
struct SimWindowSpec {
    std::int32_t pid = 0;        // the owner; must be running
    Rect frame{0, 0, 800, 600};  // top-left-origin global coordinates
    std::string title{};
    // "AXSubrole"; none reads as noValue. (For a failing read, see
    // setWindowReadResult.)
    std::optional<std::string> subrole = std::string(AXSubrole::standardWindow);
    bool minimized = false;                 // "AXMinimized"; leaves the window list
    bool fullScreen = false;                // "AXFullScreen"
    std::optional<std::int32_t> layer = 0;  // the list entry's layer; none: missing from the entry
    std::optional<double> alpha = 1.0;      // the list entry's alpha; none: missing from the entry
    bool movable = true;                    // "AXPosition" settable
    bool resizable = true;                  // "AXSize" settable (unless the size is fixed, see SimSizeRules)
    // Whether Accessibility gives the element's window number; when not, the
    // call answers failure (the window list still has the number).
    bool reportsWindowNumber = true;
    // Added field by field to `frame` to give the window list's bounds.
    Rect listDelta{};
    SimSizeRules sizeRules{};
};

// A hot-key registration as the desktop holds it.
struct SimHotKey {
    std::uint32_t keyCode = 0;
    std::uint32_t carbonModifiers = 0;
    std::uint32_t signature = 0;
    std::uint32_t id = 0;

    friend bool operator==(const SimHotKey&, const SimHotKey&) = default;
};

// What the call log records.
enum class SimCallKind {
    windowListQuery,          // WindowServer::onScreenWindows
    messagingTimeout,         // Accessibility::setMessagingTimeout
    attributeRead,            // name: the attribute
    settableQuery,            // name: the attribute
    attributeWrite,           // name: the attribute; value: the value written
    action,                   // name: the action
    windowNumberQuery,        // Accessibility::windowNumber
    notificationRegistration, // name: the notification
    trustPrompt,              // Accessibility::isTrustedWithPrompt
    activation,               // pid: the application asked to activate
    launch,                   // name: the bundle identifier
    urlOpen,                  // name: the URL
    newInstance,              // Workspace::startNewInstance
    beep,
    hotKeyRegistration,       // hotKey: what was asked
    hotKeyUnregistration,     // hotKey: the registration removed, when the reference was known
    loginItemRegistration,
    loginItemUnregistration,
};

// One call the Platform received, recorded whatever it answered. Element calls
// record the element's pid, and its window number for a window element.
struct SimCall {
    SimCallKind kind = SimCallKind::windowListQuery;
    std::int32_t pid = 0;
    std::optional<std::uint32_t> window{};
    std::string name{};
    std::optional<AXValue> value{};
    std::optional<SimHotKey> hotKey{};

    friend bool operator==(const SimCall&, const SimCall&) = default;
};

struct DesktopModel;

class SimulatedDesktop {
public:
    // With a clock, an unresponsive application's time-outs advance it.
    // The clock must outlive the desktop.
    explicit SimulatedDesktop(VirtualClock* clock = nullptr);
    ~SimulatedDesktop();
    SimulatedDesktop(const SimulatedDesktop&) = delete;
    SimulatedDesktop& operator=(const SimulatedDesktop&) = delete;

    // Screens (silent) ---------------------------------------------------

    void addScreen(Screen screen);
    void setScreens(std::vector<Screen> screens);

    // Applications (silent) ------------------------------------------------

    // Returns the pid.
    std::int32_t addApplication(SimApplicationSpec spec);
    SimApplicationSpec application(std::int32_t pid) const;
    // Replaces a running application's spec; the pid stays.
    void setApplication(std::int32_t pid, SimApplicationSpec spec);
    // The application the user works in; none for no active application.
    // Our own application (by its bundle identifier) never becomes frontmost:
    // naming it leaves the frontmost application as it was.
    void setFrontmost(std::optional<std::int32_t> pid);
    // Default: "dev.corvella.Corvella" (applicationIdentifier).
    void setOwnBundleIdentifier(std::optional<std::string> identifier);

    // Windows (silent) -----------------------------------------------------

    // Returns the window number (101, 102, ...), also the element's backend id.
    std::uint32_t addWindow(SimWindowSpec spec);
    // The window's current spec; its frame shows what writes did to it.
    SimWindowSpec window(std::uint32_t number) const;
    // Replaces a window's spec; the owner stays.
    void setWindow(std::uint32_t number, SimWindowSpec spec);
    // Closes the window: it leaves both lists and its element answers
    // invalidUIElement. Notifications about it can still be posted.
    void removeWindow(std::uint32_t number);
    // Moves the window to the front of the stack (front to back is the window
    // list's order and the order of its application's "AXWindows").
    void raiseWindow(std::uint32_t number);
    // Makes the window its application's main and focused window ("AXMain",
    // "AXFocusedWindow"); none of an application's windows is, until set here
    // or by writing "AXMain".
    void setFocusedWindow(std::uint32_t number);
    // The element the Platform gives for that window.
    AXElement windowElement(std::uint32_t number) const;
    // An entry of the window list without a window behind it, put in front of
    // the stack: for malformed entries (a missing pid, number or bounds).
    void addListEntry(WindowListEntry entry);

    // Faults ---------------------------------------------------------------

    // Reads of that attribute on that window (or application element) answer
    // `result` as given (a failure code, success without a value, an
    // AXOtherValue, ...) instead of the model's value; none restores the model.
    void setWindowReadResult(std::uint32_t number, std::string attribute, std::optional<AXAttributeResult> result);
    void setApplicationReadResult(std::int32_t pid, std::string attribute, std::optional<AXAttributeResult> result);
    // Writes of that attribute on that window answer `code` and change
    // nothing: the next `times` writes, or every write when none. success, or
    // a count of 0, removes the fault.
    void failWindowWrites(std::uint32_t number, std::string attribute, AXError code,
                          std::optional<std::size_t> times = std::nullopt);
    // Makes the window list missing (onScreenWindows answers none).
    void setWindowListAvailable(bool available);

    // Trust ----------------------------------------------------------------

    // Default: trusted. When not, every element call answers apiDisabled.
    void setTrusted(bool trusted);
    // Sets trust, then calls the trust-changed observers.
    void postTrustChange(bool trusted);

    // Workspace events: change the state, then notify -----------------------

    // Adds the application and notifies applicationLaunched; returns its pid.
    std::int32_t postLaunch(SimApplicationSpec spec);
    // Removes the application from the list (its elements answer
    // invalidUIElement, its windows leave the window list), then notifies
    // applicationTerminated with its record, `terminated` set.
    void postTermination(std::int32_t pid);
    void postHide(std::int32_t pid);
    void postUnhide(std::int32_t pid);
    void postActiveSpaceChange();
    // Replaces the screens, then notifies screenParametersChanged.
    void postScreenChange(std::vector<Screen> screens);

    // Accessibility notifications -----------------------------------------

    // Delivers the notification about that window (its element; the window
    // may be removed already) to each live observer of its pid that
    // registered the name on the application element or on that window, in
    // the order the observers were created.
    void postWindowNotification(std::uint32_t number, std::string_view notification);

    // Hot keys -------------------------------------------------------------

    // Registering answers invalid for a key code without a KeyCodeTable entry
    // or modifier bits beyond the four, and alreadyTaken for a combination we
    // hold already or one refused here (held by another program).
    void refuseHotKey(std::uint32_t keyCode, std::uint32_t carbonModifiers);
    // While set, installHandler answers notHandled and installs nothing.
    void setHotKeyHandlerInstallFails(bool fails);
    // Presses a combination: when it is registered and a handler is
    // installed, calls the handler with the registration's signature and id.
    // Returns whether the handler was called.
    bool pressHotKey(std::uint32_t keyCode, std::uint32_t carbonModifiers);
    // Presses the combination of the live registration with that id.
    bool pressHotKeyId(std::uint32_t id);
    // The live registrations, in the order they were made.
    std::vector<SimHotKey> hotKeyRegistrations() const;
    bool hotKeyHandlerInstalled() const;

    // Workspace services ---------------------------------------------------

    // An installed application; launching it then succeeds (and only records
    // the request: post a launch to make it run).
    void addInstalledApplication(std::string bundleIdentifier, InstalledApplication application);
    // What describeApplication answers for that path.
    void addApplicationOnDisk(std::string path, ApplicationDescription description);
    // The URL schemes openURL succeeds for (compared case-insensitively).
    // Default: "https" and "http".
    void setOpenedURLSchemes(std::vector<std::string> schemes);
    // Whether startNewInstance succeeds. Default: true.
    void setNewInstanceStarts(bool starts);

    // Small services -------------------------------------------------------

    // Default: notRegistered. Registering makes it enabled, unregistering
    // notRegistered.
    void setLoginItemStatus(LoginItemStatus status);
    // While set, registering and unregistering fail with that message and
    // change nothing.
    void setLoginItemFailure(std::optional<std::string> errorMessage);
    void setPrefersReducedMotion(bool prefers);
    // Calls the outside-press observers.
    void postOutsidePress();

    // Call log -------------------------------------------------------------

    std::vector<SimCall> callLog() const;
    std::vector<SimCall> callLog(SimCallKind kind) const;
    std::size_t callCount(SimCallKind kind) const;
    // The attribute writes sent to one window, in order.
    std::vector<SimCall> writesTo(std::uint32_t number) const;
    void clearCallLog();

private:
    friend struct DesktopAccess;

    void postWorkspaceEvent(WorkspaceEvent event, std::optional<RunningApplication> application);
    void setHidden(std::int32_t pid, bool hidden, WorkspaceEvent event);
    bool press(const SimHotKey& combination);

    mutable std::mutex mutex_;
    std::unique_ptr<DesktopModel> model_;
    VirtualClock* clock_;
};

} // namespace corvella
