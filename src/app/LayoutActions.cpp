// The layout and display actions of CorvellaController: each writes its
// setting at once, makes the retile decision start afresh, publishes, then
// retiles or refreshes the slots.

#include "app/CorvellaController.h"

namespace corvella {

void CorvellaController::triggerSelectPreset(LayoutPreset preset)
{
    changeActiveLayout([preset](DisplayLayoutConfig& config) { config.preset = preset; });
    finishLayoutChange({.redrawIcon = true});
}

void CorvellaController::triggerSelectGap(double gap)
{
    // A linked configuration has no margin of its own and follows the new gap.
    changeActiveLayout([gap](DisplayLayoutConfig& config) { config.gap = gap; });
    finishLayoutChange({.redrawIcon = false});
}

void CorvellaController::triggerSetOuterMarginLinked(bool linked)
{
    changeActiveLayout([linked](DisplayLayoutConfig& config) {
        // Unlinking keeps the margin in force as the configuration's own.
        config.outerMargin = linked ? std::nullopt : std::optional<double>(config.effectiveOuterMargin());
    });
    finishLayoutChange({.redrawIcon = false});
}

void CorvellaController::triggerSetOuterMargin(double margin)
{
    changeActiveLayout([margin](DisplayLayoutConfig& config) { config.outerMargin = margin; });
    finishLayoutChange({.redrawIcon = false});
}

void CorvellaController::triggerSetMainRatio(double ratio)
{
    changeActiveLayout([ratio](DisplayLayoutConfig& config) { config.mainRatio = Grid::clampedMainRatio(ratio); });
    finishLayoutChange({.redrawIcon = false});
}

void CorvellaController::triggerChooseAutomaticDisplay()
{
    // The pinned display's uuid and name stay stored for a later pin.
    settings_.setDisplayModeAutomatic();
    finishLayoutChange({.redrawIcon = true});
}

void CorvellaController::triggerChoosePinnedDisplay(std::optional<std::string> uuid, std::string name)
{
    settings_.setPinnedDisplay(uuid, name);
    finishLayoutChange({.redrawIcon = true});
}

void CorvellaController::triggerTogglePerDisplayProfile(bool enabled)
{
    const auto key = activeDisplayKey();
    if (!key) {
        return;
    }
    if (enabled) {
        // Copies the global configuration into a new profile; an existing
        // profile is stored again unchanged.
        settings_.displayProfiles.setProfile(
            settings_.displayProfiles.resolvedConfig(*key, settings_.globalLayoutConfig()), *key);
    } else {
        settings_.displayProfiles.setProfile(std::nullopt, *key);
    }
    settings_.saveDisplayProfiles();
    finishLayoutChange({.redrawIcon = true, .refreshWhenManual = false});
}

std::optional<std::string> CorvellaController::activeDisplayKey() const
{
    const auto active = activeDisplay();
    return active ? std::optional<std::string>(active->display.stableKey()) : std::nullopt;
}

void CorvellaController::changeActiveLayout(const std::function<void(DisplayLayoutConfig&)>& change)
{
    // Fields are assigned directly: the configuration's constructor, which
    // clamps the ratio, is not involved.
    const auto key = activeDisplayKey();
    if (key && settings_.displayProfiles.hasCustomProfile(*key)) {
        DisplayLayoutConfig profile = settings_.displayProfiles.resolvedConfig(*key, settings_.globalLayoutConfig());
        change(profile);
        settings_.displayProfiles.setProfile(profile, *key);
        settings_.saveDisplayProfiles();
        return;
    }
    DisplayLayoutConfig global = settings_.globalLayoutConfig();
    change(global);
    settings_.setGlobalLayoutConfig(global);
}

void CorvellaController::finishLayoutChange(LayoutChangeTail tail)
{
    stateMachine_.reset();
    syncStoreMetadata();
    if (tail.redrawIcon) {
        updateStatusIcon();
    }
    if (tail.refreshWhenManual) {
        retileOrRefresh();
    } else if (settings_.automaticTiling()) {
        forcedQuietPass();
    }
}

void CorvellaController::retileOrRefresh()
{
    if (settings_.automaticTiling()) {
        forcedQuietPass();
    } else {
        refreshSlotsForPopover();
    }
}

} // namespace corvella
