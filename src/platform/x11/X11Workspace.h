/*
 * Offers the X11 desktop through the general Workspace interface, with a shared context as its
 * only state.
 */
#pragma once

#include <memory>

#include "platform/Workspace.h"
#include "platform/x11/X11Context.h"

namespace corvella::x11 {

// The workspace: applications are the processes that own client windows;
// installing, launching and opening go to the desktop side.
class X11Workspace final : public Workspace {
public:
    explicit X11Workspace(std::shared_ptr<X11Context> context) : context_(std::move(context)) {}

    std::vector<RunningApplication> runningApplications() override;
    std::vector<RunningApplication> runningApplications(std::string_view bundleIdentifier) override;
    std::optional<RunningApplication> frontmostApplication() override;
    std::optional<std::string> ownBundleIdentifier() override;

    // False when the desktop cannot be read, the pid owns no window or the request cannot be sent;
    // true does not promise that the window came forward.
    bool activate(std::int32_t pid) override;
    bool launchApplication(std::string_view bundleIdentifier) override;
    std::optional<InstalledApplication> installedApplication(std::string_view bundleIdentifier) override;
    std::optional<ApplicationDescription> describeApplication(std::string_view path) override;
    bool openURL(std::string_view url) override;
    bool startNewInstance() override;

    ObserverToken addObserver(WorkspaceEvent event, WorkspaceObserver observer) override;
    void removeObserver(ObserverToken token) override;

private:
    // Must not be null, since the methods use it without a test. Sharing ownership keeps the
    // connections, the active-window record and the observer list alive as long as this object.
    std::shared_ptr<X11Context> context_;
};

} // namespace corvella::x11
