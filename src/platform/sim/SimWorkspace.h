#pragma once

#include <memory>

#include "platform/Workspace.h"
#include "platform/sim/SimulatedDesktop.h"

namespace corvella {

// Workspace over the simulated desktop. Launching, opening and starting only
// record the request and answer as the desktop's knobs say; activating makes
// the application frontmost and raises its front window.
class SimWorkspace final : public Workspace {
public:
    explicit SimWorkspace(std::shared_ptr<SimulatedDesktop> desktop);

    std::vector<RunningApplication> runningApplications() override;
    std::vector<RunningApplication> runningApplications(std::string_view bundleIdentifier) override;
    std::optional<RunningApplication> frontmostApplication() override;
    std::optional<std::string> ownBundleIdentifier() override;

    bool activate(std::int32_t pid) override;
    bool launchApplication(std::string_view bundleIdentifier) override;
    std::optional<InstalledApplication> installedApplication(std::string_view bundleIdentifier) override;
    std::optional<ApplicationDescription> describeApplication(std::string_view path) override;
    bool openURL(std::string_view url) override;
    bool startNewInstance() override;

    ObserverToken addObserver(WorkspaceEvent event, WorkspaceObserver observer) override;
    void removeObserver(ObserverToken token) override;

private:
    std::shared_ptr<SimulatedDesktop> desktop_;
};

} // namespace corvella
