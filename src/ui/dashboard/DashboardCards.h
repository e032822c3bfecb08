#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/DisplaySelection.h"
#include "core/Geometry.h"
#include "core/Grid.h"
#include "core/LayoutPreset.h"
#include "state/StoreTypes.h"
#include "windows/HotKeyAction.h"
#include "windows/ManagedApp.h"
#include "windows/SlotSnapshot.h"

// What each dashboard card gets from its body. The inputs are plain values
// read from the store; the body computes them afresh on every refresh and
// hands them to the card only when they changed. The callbacks are built
// once; each reads the store's delegate when it is called, sends one command
// and does nothing without a delegate.

namespace corvella {

// The Accessibility banner, shown only without trust; it shows no values.
struct AccessibilityBannerInputs {
    friend bool operator==(const AccessibilityBannerInputs&, const AccessibilityBannerInputs&) = default;
};

struct AccessibilityBannerCallbacks {
    std::function<void()> onEnable; // requestAccess
};

// The live grid stage and its slot tiles.
struct LiveGridStageInputs {
    std::optional<DisplayInfo> activeDisplay;
    std::vector<DisplayInfo> displays;
    DisplayPreference displayPreference = DisplayPreference::automatic({});
    Rect usableFrame;
    std::vector<SlotSnapshot> slots;
    LayoutPreset activePreset = Grid::defaultPreset;
    // The preset under the pointer in the layout card, a plain value here.
    std::optional<LayoutPreset> hoveredPreset;
    double gapSize = Grid::defaultGap;
    double outerMargin = Grid::defaultOuterMargin; // the effective margin: the gap while linked
    double mainRatio = Grid::defaultMainRatio;
    std::optional<std::uint32_t> zoomedWindowID;
    bool isTrusted = true;
    bool hasCustomDisplayProfile = false;
    double stageHeight = 164; // 164 in the compact body, 224 in the bento body

    friend bool operator==(const LiveGridStageInputs&, const LiveGridStageInputs&) = default;
};

struct LiveGridStageCallbacks {
    std::function<void(std::uint32_t windowID)> onFocusSlot;   // triggerFocusWindow
    std::function<void(std::uint32_t windowID)> onZoomSlot;    // toggleZoom(windowID)
    std::function<void(std::uint32_t windowID)> onPromoteSlot; // promoteWindow(windowID)
    // triggerSwapSlots(first, second), in the order the card gives them.
    std::function<void(std::uint32_t first, std::uint32_t second)> onSwapSlots;
    std::function<void()> onChooseAutoDisplay; // triggerChooseAutomaticDisplay
    std::function<void(std::optional<std::string> uuid, std::string name)> onChoosePinnedDisplay;
    std::function<void()> onLaunchTerminal; // triggerLaunchTerminal
};

// The layout and actions card.
struct LayoutAndActionsInputs {
    LayoutPreset activePreset = Grid::defaultPreset;
    bool isZoomed = false;
    bool canUndo = false;
    int undoCount = 0;
    std::string tileShortcut;
    std::string zoomShortcut;
    std::string promoteShortcut;
    std::string rotateShortcut;
    // The hovered preset as the dashboard holds it; the card changes it
    // through onHoverPreset.
    std::optional<LayoutPreset> hoveredPreset;

    friend bool operator==(const LayoutAndActionsInputs&, const LayoutAndActionsInputs&) = default;
};

struct LayoutAndActionsCallbacks {
    std::function<void(LayoutPreset)> onSelectPreset; // triggerSelectPreset
    std::function<void()> onTileNow;                  // tileNow
    std::function<void()> onToggleZoom;               // toggleZoom(none)
    std::function<void()> onPromote;                  // promoteWindow(none)
    std::function<void()> onRotate;                   // rotateSlots (clockwise)
    std::function<void()> onUndo;                     // undoLastTile
    // Sets the dashboard's hovered preset (none when the pointer leaves); it
    // sends no command, so it works without a delegate too.
    std::function<void(std::optional<LayoutPreset>)> onHoverPreset;
};

// The managed-app cards: the pill strip (compact) and the checklist (bento).
struct ManagedAppsInputs {
    AppScopeMode scopeMode = AppScopeMode::selected;
    std::vector<ManagedApp> terminals; // the store's available terminals
    std::set<std::string> enabledBundleIDs;
    std::set<std::string> runningBundleIDs;

    friend bool operator==(const ManagedAppsInputs&, const ManagedAppsInputs&) = default;
};

struct ManagedAppsCallbacks {
    std::function<void(AppScopeMode)> onSetScopeMode;       // triggerSetAppScopeMode
    std::function<void(std::string bundleID)> onToggleTerminal; // triggerToggleTerminal
    std::function<void()> onManageApps;                      // triggerOpenSettings(terminals)
};

// The display topology card (bento only).
struct DisplayTopologyInputs {
    std::vector<DisplayInfo> displays;
    std::optional<DisplayInfo> activeDisplay;
    DisplayPreference preference = DisplayPreference::automatic({});

    friend bool operator==(const DisplayTopologyInputs&, const DisplayTopologyInputs&) = default;
};

struct DisplayTopologyCallbacks {
    std::function<void()> onChooseAuto; // triggerChooseAutomaticDisplay
    std::function<void(std::optional<std::string> uuid, std::string name)> onChoosePinned;
};

// The shortcuts summary card (bento only).
struct ShortcutsSummaryInputs {
    HotKeyBindings shortcuts;
    std::set<HotKeyAction> conflicts;

    friend bool operator==(const ShortcutsSummaryInputs&, const ShortcutsSummaryInputs&) = default;
};

struct ShortcutsSummaryCallbacks {
    std::function<void()> onOpenShortcutsSettings; // triggerOpenSettings(shortcuts)
};

} // namespace corvella
