#pragma once

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Scheduler.h"
#include "platform/Screens.h"
#include "state/OverlayPresenter.h"
#include "ui/design/PassiveOverlayPanel.h"

namespace corvella {

// The HUD toast and the slot badges in passive overlay panels.
//
// A toast fades in (0.20 s, 0.14 s with reduced motion, rising 10 points
// unless motion is reduced), rests until 1.05 s after it was shown, fades out
// (0.24 s) and is then removed. A flash of badges fades in (0.14 s, 0.10 s),
// rests until 0.52 s and fades out (0.22 s). Each phase boundary is a
// scheduler step. A new toast or flash removes the earlier one at once; the
// dismissal steps carry a generation and do nothing once it is stale, and a
// fade-out already under way finishes on its own panels only. New panels are
// made for every toast and flash.
//
// Main thread only. Scheduled steps hold the controller weakly: after it is
// destroyed they do nothing.
class SpatialOverlayController final : public OverlayPresenter {
public:
    // `screens` places the panels on the right screen; `compositorRunning` is
    // asked whenever panels are made (NativeWindows::compositorRunning in the program).
    SpatialOverlayController(Scheduler& scheduler, Screens& screens, std::function<bool()> compositorRunning);
    ~SpatialOverlayController() override;
    SpatialOverlayController(const SpatialOverlayController&) = delete;
    SpatialOverlayController& operator=(const SpatialOverlayController&) = delete;

    void showHUD(const SpatialHUDMessage& message, const DisplayInfo& display) override;
    void flashSlotBadges(const std::vector<SlotSnapshot>& slots, const Rect& primaryFrame) override;
    void dismissAll() override;

    // The toast on screen (also while it fades out), none without one.
    PassiveOverlayPanel* hudPanel() const { return hudPanel_.get(); }
    // The badges on screen, in slot order.
    std::vector<PassiveOverlayPanel*> badgePanels() const;

private:
    using PanelPointer = QPointer<PassiveOverlayPanel>;

    std::unique_ptr<PassiveOverlayPanel> makePassivePanel(QSize size, double cornerRadius) const;
    std::unique_ptr<PassiveOverlayPanel> makeBadge(const SlotSnapshot& slot, const Rect& primaryFrame,
                                                   const std::vector<Screen>& screens) const;
    void clearSlotBadges();
    void fadeOutHUD(std::uint64_t generation, const PanelPointer& panel);
    void completeHUD(const PanelPointer& panel);
    void fadeOutBadges(std::uint64_t generation);
    void completeBadges(const std::vector<PanelPointer>& panels);
    // The task, run only while this controller exists.
    Scheduler::Task weakly(std::function<void()> task) const;

    Scheduler& scheduler_;
    Screens& screens_;
    std::function<bool()> compositorRunning_;
    std::unique_ptr<PassiveOverlayPanel> hudPanel_;
    std::uint64_t hudDismissGeneration_ = 0;
    std::vector<std::unique_ptr<PassiveOverlayPanel>> badgePanels_;
    std::uint64_t badgeDismissGeneration_ = 0;
    std::shared_ptr<bool> lifetime_ = std::make_shared<bool>(true);
};

} // namespace corvella
