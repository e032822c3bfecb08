// The status item's quick menu: built afresh from the settings, the records
// and the system each time it opens, and handed to the status item as a
// plain model. Every item forwards to a controller command.

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "app/CorvellaController.h"
#include "core/WholeNumber.h"
#include "platform/PlatformWords.h"
#include "state/ApplicationShortcuts.h"

namespace corvella {

namespace {

// The gap choices of the menu, in points.
constexpr std::array<double, 4> gapOptions{0, 4, 8, 12};

// Whole points, truncated toward zero.
std::string pointsTitle(double points) { return std::to_string(truncatedWholeNumber(points)) + " pt"; }

} // namespace

// The order matters: the model copies titles, check marks and visibility as it is built, so the
// store is synced first. `look` lives until the function returns, which keeps both the sync and
// the building of the model within its scope.
void CorvellaController::showQuickContextMenu()
{
    services_.popover.close();
    const AXBatchScope look = lookAtDesktopOnce();
    syncStoreMetadata();
    services_.statusItem.showQuickMenu(quickMenuModel());
}

// Titles, check marks and visibility are fixed when the model is built, but the actions read the
// state when they are chosen. "Automatically Retile", for instance, flips the setting as it stands
// at the click, not as the check mark showed it. Items that need more than a title and an action
// are prepared first; the returned list sets the order on screen.
QuickMenuModel CorvellaController::quickMenuModel()
{
    const DisplayLayoutConfig config = settings_.activeLayoutConfig();
    QuickMenuItem undo = commandItem("Undo Last Tile", [this] { undoLastTile(true); });
    // Hidden rather than shown without effect while there are no frames to go back to.
    undo.visible = !undoFrames_.empty();
    QuickMenuItem automatic =
        commandItem("Automatically Retile", [this] { triggerSetAutomatic(!settings_.automaticTiling()); });
    automatic.checked = settings_.automaticTiling();
    QuickMenuItem access = commandItem(platformWord(PlatformWord::requestAccessMenuItem), [this] { requestAccess(); });
    access.visible = !isTrusted();
    QuickMenuItem settings = commandItem("Settings…", [this] { triggerOpenSettings(std::nullopt); });
    settings.keyEquivalent = keyComboLabel(settingsShortcut);
    // Any status other than enabled counts as off: the item is unchecked, and choosing it
    // registers the login item. The action asks for the status again, since it may have changed
    // after the menu was built.
    QuickMenuItem launchAtLogin = commandItem("Launch at Login", [this] {
        triggerSetLaunchAtLogin(platform_.loginItems->status() != LoginItemStatus::enabled);
    });
    launchAtLogin.checked = platform_.loginItems->status() == LoginItemStatus::enabled;
    QuickMenuItem quit = commandItem("Quit Corvella", [this] { triggerQuit(); });
    quit.keyEquivalent = keyComboLabel(quitShortcut);

    // Only the title of the zoom item depends on zoomedWindow_; both titles run the same toggle.
    return {
        hotKeyItem("Tile Managed Windows", HotKeyAction::tile, [this] { tileNow(true); }),
        hotKeyItem(zoomedWindow_ ? "Restore Zoomed Window" : "Zoom Active Window", HotKeyAction::zoom,
                   [this] { toggleZoom(std::nullopt, true); }),
        hotKeyItem("Promote Active to Slot 1", HotKeyAction::promote, [this] { promoteWindow(std::nullopt, true); }),
        hotKeyItem("Rotate Slots", HotKeyAction::rotate, [this] { rotateSlots(true, true); }),
        std::move(undo),
        QuickMenuItem::separator(),
        std::move(automatic),
        layoutMenu(config.preset),
        gapMenu(config.gap),
        viewModeMenu(),
        QuickMenuItem::separator(),
        std::move(access),
        std::move(settings),
        commandItem("Check for Updates…",
                    [this] {
                        triggerOpenSettings(SettingsTab::general);
                        triggerCheckForUpdates();
                    }),
        commandItem("Welcome Guide…", [this] { triggerOpenOnboarding(); }),
        std::move(launchAtLogin),
        QuickMenuItem::separator(),
        std::move(quit),
    };
}

// Visibility, check mark and key label keep their defaults here; callers set them on the returned
// item.
QuickMenuItem CorvellaController::commandItem(std::string title, std::function<void()> command)
{
    // The menu keeps its actions after it closes; they must not outlive us.
    return QuickMenuItem{.title = std::move(title), .action = lifetime_.wrap(std::move(command))};
}

QuickMenuItem CorvellaController::hotKeyItem(std::string title, HotKeyAction action,
                                             std::function<void()> command)
{
    QuickMenuItem item = commandItem(std::move(title), std::move(command));
    item.keyEquivalent = hotKeyEquivalent(action);
    return item;
}

// Gives the label to show beside a command, or nothing when the action has no binding, its
// registration did not succeed, or its key has no menu form. The item itself still works without a
// label.
std::optional<std::string> CorvellaController::hotKeyEquivalent(HotKeyAction action) const
{
    const auto binding = settings_.hotKeyBindings.find(action);
    // A binding whose registration was refused is not a working key.
    if (binding == settings_.hotKeyBindings.end() || !hotKeyManager_.registeredActions().contains(action)) {
        return std::nullopt;
    }
    // A key without a one-character equivalent is shown nowhere in a menu.
    const KeyCombo& combo = binding->second;
    if (combo.menuKeyEquivalent().empty()) {
        return std::nullopt;
    }
    return keyComboLabel(combo);
}

// The parent item has no action of its own; its title names the preset in force, so the current
// layout can be read without opening the submenu.
QuickMenuItem CorvellaController::layoutMenu(LayoutPreset activePreset)
{
    QuickMenuItem menu{.title = "Layout: " + std::string(title(activePreset))};
    for (const LayoutPreset preset : allLayoutPresets) {
        // The preset is captured by value because the action runs long after this loop has ended.
        QuickMenuItem choice = commandItem(std::string(title(preset)), [this, preset] { triggerSelectPreset(preset); });
        choice.checked = preset == activePreset;
        menu.submenu.push_back(std::move(choice));
    }
    return menu;
}

QuickMenuItem CorvellaController::gapMenu(double activeGap)
{
    QuickMenuItem menu{.title = "Gap: " + pointsTitle(activeGap)};
    for (const double gap : gapOptions) {
        QuickMenuItem choice = commandItem(pointsTitle(gap), [this, gap] { triggerSelectGap(gap); });
        // The tolerance absorbs fractional gaps: 8.3 is 0.3 away from 8, so "8 pt" is checked. The
        // options lie 4 apart, so at most one can match; a gap of 6 checks none, and only the
        // parent's title shows it.
        choice.checked = std::abs(gap - activeGap) < 0.5;
        menu.submenu.push_back(std::move(choice));
    }
    return menu;
}

// The check mark follows the store's mode, which triggerSetViewMode updates together with the
// setting, so exactly the mode in use is marked the next time the menu is built.
QuickMenuItem CorvellaController::viewModeMenu()
{
    QuickMenuItem menu{.title = "Dashboard Mode"};
    struct Choice {
        const char* name;
        PopoverViewMode mode;
    };
    for (const Choice choice : {Choice{"Compact", PopoverViewMode::compact}, Choice{"Bento", PopoverViewMode::bento}}) {
        QuickMenuItem item = commandItem(choice.name, [this, mode = choice.mode] { triggerSetViewMode(mode); });
        item.checked = choice.mode == store_.viewMode();
        menu.submenu.push_back(std::move(item));
    }
    return menu;
}

} // namespace corvella
