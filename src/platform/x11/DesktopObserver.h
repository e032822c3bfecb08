#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Workspace.h"
#include "platform/x11/DesktopChanges.h"
#include "platform/x11/EventRouter.h"
#include "platform/x11/X11Context.h"

namespace corvella::x11 {

// Watches the root window and the client windows on the main connection and
// turns what changed into the backend's notifications: Accessibility window
// notifications for observed processes, workspace notifications about
// applications, Spaces and screens, and the trust hint. Window moves are not
// notifications, so our own moves never come back. Main thread only.
class DesktopObserver final : public EventConsumer {
public:
    explicit DesktopObserver(std::shared_ptr<X11Context> context);
    ~DesktopObserver() override;

    DesktopObserver(const DesktopObserver&) = delete;
    DesktopObserver& operator=(const DesktopObserver&) = delete;

    void consume(const xcb_generic_event_t& event) override;
    void finishBatch() override;

private:
    void consumeProperty(const xcb_property_notify_event_t& event);
    void watchWindowManager();
    void refreshWindows(bool deliver);
    void deliver(const DesktopChange& change, const std::map<std::int32_t, RunningApplication>& launchedOrKept);
    void deliverWorkspace(WorkspaceEvent event, std::optional<RunningApplication> application);

    std::shared_ptr<X11Context> context_;
    std::uint8_t randrFirstEvent_ = 0;
    xcb_window_t checkWindow_ = XCB_WINDOW_NONE;
    std::vector<TrackedWindow> windows_;
    std::map<std::int32_t, RunningApplication> applications_;
    bool windowsChanged_ = false;
    bool activeChanged_ = false;
    bool spaceChanged_ = false;
    bool screensChanged_ = false;
    bool trustChanged_ = false;
};

} // namespace corvella::x11
