#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ObserverToken.h"

// The workspace: running applications, installed applications, launching and
// opening, and the notifications about applications, Spaces and screens.
//
// Threads: M = main thread only; W = also from the window worker's thread.
// Observer callbacks run on the main thread (see EventSource.h).

namespace corvella {

enum class ActivationPolicy {
    regular,     // an ordinary application with windows of its own
    accessory,   // only utility windows, panels or a tray presence
    prohibited,  // no windows (a background process)
};

// One running application, copied out of the workspace at the time of asking.
struct RunningApplication {
    std::int32_t pid = 0;
    // Our own identity of the application (reverse-DNS or desktop-entry id);
    // never an empty text: missing instead.
    std::optional<std::string> bundleIdentifier;
    // The name shown to the user; missing when it has none.
    std::optional<std::string> name;
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    bool terminated = false;
    bool hidden = false;

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

// An application installed on this system.
struct InstalledApplication {
    std::string path;                     // where it is on disk (the X11 backend: its desktop entry)
    std::string name;                     // the name shown to the user
    std::optional<std::string> iconName;  // an icon-theme name or an absolute image path
};

// An application picked from disk, described as it would be when running.
struct ApplicationDescription {
    std::string bundleIdentifier;  // never empty
    std::string name;
};

enum class WorkspaceEvent {
    activeSpaceChanged,
    applicationLaunched,
    applicationTerminated,
    applicationHidden,
    applicationUnhidden,
    screenParametersChanged,  // screens added, removed, moved, resized, or their visible frames changed
};

// What an observer receives. The four application events carry the application
// when the backend knows it; the other two carry none. The workspace's state
// changes before the notification goes out: a launched application is already
// listed, a hidden one is listed as hidden, and a terminated one is no longer
// listed (its record here has `terminated` set).
struct WorkspaceNotification {
    WorkspaceEvent event = WorkspaceEvent::activeSpaceChanged;
    std::optional<RunningApplication> application;
};

using WorkspaceObserver = std::function<void(const WorkspaceNotification&)>;

class Workspace {
public:
    virtual ~Workspace() = default;

    // M, W. The running applications in the workspace's order; terminated ones
    // are no longer listed.
    virtual std::vector<RunningApplication> runningApplications() = 0;
    // M, W. The running instances of one bundle identifier, in the same order.
    virtual std::vector<RunningApplication> runningApplications(std::string_view bundleIdentifier) = 0;
    // M, W. The application the user works in (ours never counts); none when
    // no application is active.
    virtual std::optional<RunningApplication> frontmostApplication() = 0;
    // M, W. Our own bundle identifier; none when the backend cannot tell, in
    // which case callers use `applicationIdentifier` (ApplicationIdentifier.h).
    virtual std::optional<std::string> ownBundleIdentifier() = 0;

    // M. Brings the application with that pid to the front, with no options
    // (only its frontmost window is raised). False when no application runs
    // with that pid or the request could not be sent.
    virtual bool activate(std::int32_t pid) = 0;
    // M. Starts the installed application with that identifier and activates
    // it. Returns at once: true when it was started; false when it is not
    // installed or could not be started. Its windows come later.
    virtual bool launchApplication(std::string_view bundleIdentifier) = 0;
    // M. The installed application with that identifier; none when there is
    // none. Answers from an index, so it is cheap to ask often.
    virtual std::optional<InstalledApplication> installedApplication(std::string_view bundleIdentifier) = 0;
    // M. Describes the application at a path chosen by the user (the X11
    // backend: a desktop entry file) through the same identity rules as running
    // applications; none when the path is not an application or yields no
    // identifier.
    virtual std::optional<ApplicationDescription> describeApplication(std::string_view path) = 0;
    // M. Opens a URL with the system's handler for its scheme; false when the
    // scheme is not opened here (the X11 backend opens only https and http) or
    // no handler was started.
    virtual bool openURL(std::string_view url) = 0;
    // M. Starts another instance of this program with its executable and
    // arguments, although this one runs; true when it was started.
    virtual bool startNewInstance() = 0;

    // M. Observes one kind of event; returns the token for removal.
    virtual ObserverToken addObserver(WorkspaceEvent event, WorkspaceObserver observer) = 0;
    // M. After it returns, that observer is never called again; may be called
    // from inside an observer.
    virtual void removeObserver(ObserverToken token) = 0;
};

} // namespace corvella
