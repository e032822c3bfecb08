#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Workspace.h"

// The desktop side of the X11 backend: which installed application a window
// belongs to and under which identifier, and starting applications and URL
// handlers. Everything here reads the XDG desktop entries (and mimeapps.list)
// through an index that is rebuilt when their folders change, never scanned
// per call. Safe to call from any thread.

namespace corvella::x11 {

// What a client window tells about its application.
struct WindowIdentityHints {
    std::optional<std::string> applicationId;   // _GTK_APPLICATION_ID or a toolkit's app id
    std::optional<std::string> wmClassInstance; // WM_CLASS, first part
    std::optional<std::string> wmClassClass;    // WM_CLASS, second part
    std::optional<std::string> executableName;  // the process's executable file name, when readable
};

struct ApplicationIdentity {
    std::string bundleIdentifier; // never empty
    std::string name;             // never empty
};

class DesktopApplications {
public:
    virtual ~DesktopApplications() = default;

    // The identity of a window's application, by the one mapping table:
    // catalogue products first, then the desktop's terminal emulators as
    // "com.apple.Terminal", then the matching desktop entry's id, then the
    // WM_CLASS class (then instance, then executable name, then "unknown").
    virtual ApplicationIdentity identify(const WindowIdentityHints& hints) = 0;

    // Workspace::installedApplication.
    virtual std::optional<InstalledApplication> installedApplication(std::string_view bundleIdentifier) = 0;
    // Workspace::describeApplication: a desktop entry file, through the same
    // mapping table as identify().
    virtual std::optional<ApplicationDescription> describeApplication(std::string_view path) = 0;
    // Workspace::launchApplication: runs the entry's command without a shell,
    // detached, inheriting no descriptors.
    virtual bool launchApplication(std::string_view bundleIdentifier) = 0;
    // Workspace::openURL: https and http only, with the x-scheme-handler entry
    // that mimeapps.list names.
    virtual bool openURL(std::string_view url) = 0;
    // Workspace::startNewInstance: our own executable with our own arguments.
    virtual bool startNewInstance() = 0;
};

// Reads the XDG folders of the environment ($XDG_DATA_HOME, $XDG_DATA_DIRS,
// $XDG_CONFIG_HOME, $XDG_CONFIG_DIRS with their defaults).
std::unique_ptr<DesktopApplications> makeDesktopApplications();

} // namespace corvella::x11
