/*
 * Runs the life of the toast and of the slot badges: panels are built, shown transparent, faded
 * in, left to rest, faded out and removed. Each later phase is a step handed to the scheduler
 * through weakly. Two generation counters, one for the toast and one for the badges, make pending
 * rest steps stale, while guarded pointers let steps outlive the panels they refer to. The
 * controller owns the panels, so resetting or clearing its members destroys them.
 */
#include "ui/design/SpatialOverlayController.h"

#include <utility>

#include "ui/design/ColorScheme.h"
#include "ui/design/Motion.h"
#include "ui/design/OverlayPlacement.h"
#include "ui/design/SlotFlashMedallionView.h"
#include "ui/design/SpatialHUDView.h"

namespace corvella {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds hudFadeIn{200};
constexpr milliseconds hudReducedFadeIn{140};
// The wait starts together with the fade-in: 1050 - 200 leaves 850 ms at full opacity, and the
// fade-out ends at 1050 + 240 = 1290 ms.
constexpr milliseconds hudRest{1050}; // from showing, fade-in included
constexpr milliseconds hudFadeOut{240};
constexpr int hudRise = 10;

constexpr milliseconds badgeFadeIn{140};
constexpr milliseconds badgeReducedFadeIn{100};
constexpr milliseconds badgeRest{520}; // from the flash, fade-in included
constexpr milliseconds badgeFadeOut{220};

// Platform frames are bottom-left-origin; a window's frame is top-left-origin.
Point windowCentre(const Rect& actualFrame, const Rect& primaryFrame)
{
    // The flip is measured from the primary screen's top edge: with that edge at 1080, a window
    // from 100 to 500 has its middle at 300, which becomes 780.
    return {actualFrame.midX(), primaryFrame.maxY() - actualFrame.midY()};
}

} // namespace

SpatialOverlayController::SpatialOverlayController(Scheduler& scheduler, Screens& screens,
                                                   std::function<bool()> compositorRunning)
    : scheduler_(scheduler)
    , screens_(screens)
    , compositorRunning_(std::move(compositorRunning))
{
}

SpatialOverlayController::~SpatialOverlayController() = default;

std::vector<PassiveOverlayPanel*> SpatialOverlayController::badgePanels() const
{
    std::vector<PassiveOverlayPanel*> panels;
    panels.reserve(badgePanels_.size());
    for (const auto& panel : badgePanels_) {
        panels.push_back(panel.get());
    }
    return panels;
}

void SpatialOverlayController::showHUD(const SpatialHUDMessage& message, const DisplayInfo& display)
{
    ++hudDismissGeneration_;
    auto panel = makePassivePanel(OverlayPlacement::hudSize, SpatialHUDView::cornerRadius);
    panel->setContent(new SpatialHUDView(message, ColorSchemes::live()));

    const Rect& visible = display.visibleFrame;
    const std::vector<Screen> screens = screens_.currentScreens();
    const Rect primaryFrame = screens.empty() ? visible : screens.front().frame;
    const ScreenPlacement screen =
        OverlayPlacement::screenAt({visible.midX(), visible.midY()}, screens, primaryFrame);
    const QPoint finalTopLeft = OverlayPlacement::hudGeometry(visible, primaryFrame, screen).topLeft();
    const bool reduceMotion = Motion::prefersReducedMotion();
    // Lower on screen means a greater Qt y.
    const QPoint startTopLeft = reduceMotion ? finalTopLeft : finalTopLeft + QPoint(0, hudRise);

    // Assigning destroys an earlier toast's panel at once; its pending steps then find a null
    // pointer or a stale generation.
    hudPanel_ = std::move(panel);
    const PanelPointer shown = hudPanel_.get();
    const milliseconds fadeIn = reduceMotion ? hudReducedFadeIn : hudFadeIn;
    hudPanel_->present(startTopLeft, 0);
    hudPanel_->animateTo(1, finalTopLeft, fadeIn, Motion::easingCurve(Motion::TimingCurve::easeOut));
    // The scheduler's clock ends the phase, so the boundary doesn't depend on the animation having
    // reached its last frame.
    scheduler_.after(fadeIn, weakly([shown] {
        if (shown) {
            shown->finishAnimation();
        }
    }));
    const std::uint64_t generation = hudDismissGeneration_;
    scheduler_.after(hudRest, weakly([this, generation, shown] { fadeOutHUD(generation, shown); }));
}

void SpatialOverlayController::fadeOutHUD(std::uint64_t generation, const PanelPointer& panel)
{
    // A newer toast or dismissAll has raised the generation; the pointer tests keep the step off a
    // panel that is gone or no longer current.
    if (generation != hudDismissGeneration_ || !panel || panel != hudPanel_.get()) {
        return;
    }
    panel->animateTo(0, panel->contentGeometry().topLeft(), hudFadeOut,
                     Motion::easingCurve(Motion::TimingCurve::easeIn));
    scheduler_.after(hudFadeOut, weakly([this, panel] { completeHUD(panel); }));
}

// If the panel was destroyed meanwhile, the pointer is null: it then differs from a newer toast,
// which stays, or equals an empty hudPanel_, where the reset does nothing.
void SpatialOverlayController::completeHUD(const PanelPointer& panel)
{
    if (panel) {
        panel->hide();
    }
    // A newer toast keeps its panel; this one's is gone already.
    if (hudPanel_.get() == panel.data()) {
        hudPanel_.reset();
    }
}

void SpatialOverlayController::flashSlotBadges(const std::vector<SlotSnapshot>& slots, const Rect& primaryFrame)
{
    // An empty list returns before the clearing, so badges already on screen run their course.
    if (slots.empty()) {
        return;
    }
    clearSlotBadges();
    const bool reduceMotion = Motion::prefersReducedMotion();
    const std::vector<Screen> screens = screens_.currentScreens();
    for (const SlotSnapshot& slot : slots) {
        badgePanels_.push_back(makeBadge(slot, primaryFrame, screens));
    }

    const milliseconds fadeIn = reduceMotion ? badgeReducedFadeIn : badgeFadeIn;
    std::vector<PanelPointer> shown;
    for (const auto& panel : badgePanels_) {
        panel->animateTo(1, panel->contentGeometry().topLeft(), fadeIn,
                         Motion::easingCurve(Motion::TimingCurve::easeOut));
        shown.emplace_back(panel.get());
    }
    scheduler_.after(fadeIn, weakly([shown] {
        for (const PanelPointer& panel : shown) {
            if (panel) {
                panel->finishAnimation();
            }
        }
    }));
    // clearSlotBadges has already raised the counter once: from 4 it goes to 5 there and to 6
    // here, and the rest step acts if it still reads 6.
    const std::uint64_t generation = ++badgeDismissGeneration_;
    scheduler_.after(badgeRest, weakly([this, generation] { fadeOutBadges(generation); }));
}

std::unique_ptr<PassiveOverlayPanel> SpatialOverlayController::makeBadge(const SlotSnapshot& slot,
                                                                        const Rect& primaryFrame,
                                                                        const std::vector<Screen>& screens) const
{
    auto panel = makePassivePanel(OverlayPlacement::badgeSize, SlotFlashMedallionView::cornerRadius);
    // Slot 1 gets the focused look whatever its own flag says.
    const bool isFocused = slot.slotNumber == 1 || slot.isFocused;
    panel->setContent(new SlotFlashMedallionView(slot.slotNumber, slot.bundleID, isFocused, ColorSchemes::live()));
    const ScreenPlacement screen =
        OverlayPlacement::screenAt(windowCentre(slot.actualFrame, primaryFrame), screens, primaryFrame);
    panel->present(OverlayPlacement::badgeGeometry(slot.actualFrame, primaryFrame, screen).topLeft(), 0);
    return panel;
}

// A matching generation is enough here: a new flash or a dismissal goes through clearSlotBadges,
// which raises it, so badgePanels_ still holds this flash's panels.
void SpatialOverlayController::fadeOutBadges(std::uint64_t generation)
{
    if (generation != badgeDismissGeneration_) {
        return;
    }
    std::vector<PanelPointer> fading;
    for (const auto& panel : badgePanels_) {
        panel->animateTo(0, panel->contentGeometry().topLeft(), badgeFadeOut,
                         Motion::easingCurve(Motion::TimingCurve::easeIn));
        fading.emplace_back(panel.get());
    }
    scheduler_.after(badgeFadeOut, weakly([this, fading] { completeBadges(fading); }));
}

void SpatialOverlayController::completeBadges(const std::vector<PanelPointer>& panels)
{
    for (const PanelPointer& panel : panels) {
        if (panel) {
            panel->hide();
        }
    }
    // A newer flash keeps its badges: only the list these panels led is emptied.
    const PassiveOverlayPanel* currentFirst = badgePanels_.empty() ? nullptr : badgePanels_.front().get();
    // Panels destroyed meanwhile read as null here, which matches an empty list but not a newer
    // flash's first badge.
    const PassiveOverlayPanel* fadedFirst = panels.empty() ? nullptr : panels.front().data();
    if (currentFirst == fadedFirst) {
        badgePanels_.clear();
    }
}

void SpatialOverlayController::dismissAll()
{
    ++hudDismissGeneration_;
    hudPanel_.reset();
    clearSlotBadges();
}

void SpatialOverlayController::clearSlotBadges()
{
    ++badgeDismissGeneration_;
    badgePanels_.clear();
}

std::unique_ptr<PassiveOverlayPanel> SpatialOverlayController::makePassivePanel(QSize size, double cornerRadius) const
{
    // An empty compositorRunning_ counts as no compositor; it is tested first because calling an
    // empty std::function throws.
    return std::make_unique<PassiveOverlayPanel>(size, cornerRadius, compositorRunning_ && compositorRunning_());
}

// The wrapper holds a weak reference to lifetime_, which dies with the controller, so a late step
// finds it expired and doesn't touch a dangling this. The bool's value isn't read.
Scheduler::Task SpatialOverlayController::weakly(std::function<void()> task) const
{
    return [alive = std::weak_ptr<bool>(lifetime_), task = std::move(task)] {
        if (!alive.expired()) {
            task();
        }
    };
}

} // namespace corvella
