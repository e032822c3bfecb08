#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/UserDefaults.h"
#include "core/DisplayLayoutConfig.h"
#include "core/DisplayProfileStore.h"
#include "core/DisplaySelection.h"
#include "platform/Screens.h"
#include "platform/Workspace.h"
#include "state/StoreTypes.h"
#include "windows/HotKeyAction.h"
#include "windows/ManagedApp.h"

namespace corvella {

// The controller's settings: typed accessors over the user-defaults domain
// with their fallbacks, the registered defaults, the first-run test, the reset,
// and the three JSON-backed values held between loading and saving.
//
// Every accessor reads the domain afresh; only the three fields below are
// held. Nothing here fails: undecodable data reads as its built-in default and
// a value that cannot be encoded is not written. Main thread only; the
// defaults, workspace and screens must outlive this object.
class CorvellaSettings {
public:
    CorvellaSettings(UserDefaults& defaults, Workspace& workspace, Screens& screens);

    // Held values: replaced by the loaders, written by the savers, changed in
    // place by the controller's actions.
    DisplayProfileStore displayProfiles;
    std::vector<ManagedApp> customTerminalApps; // in the order they were added
    HotKeyBindings hotKeyBindings = defaultHotKeyBindings();

    // Launch -----------------------------------------------------------------

    // True when none of "HasCompletedOnboarding", "TerminalBundleID" and
    // "EnabledTerminalBundleIDs" is stored, whatever the type. Registered
    // defaults do not count.
    bool isFirstRun() const;
    // Registers the 16 defaults (replacing any earlier registration).
    void registerDefaults();
    // Removes the 22 resettable keys; "HasCompletedOnboarding" stays. The held
    // fields are left as they are.
    void resetAllPreferences();

    // Managed apps -----------------------------------------------------------

    AppScopeMode appScopeMode() const;
    void setAppScopeMode(AppScopeMode mode);

    // The stored selection, else the older single-app setting, else the
    // installed apps of the built-in terminal list, else {"com.apple.Terminal"}.
    std::set<std::string> enabledBundleIDs() const;
    // Writes the identifiers sorted; an empty set is stored as
    // {"com.apple.Terminal"}.
    void setEnabledBundleIDs(const std::set<std::string>& bundleIDs);

    // The catalogue and custom apps the workspace finds installed.
    std::set<std::string> installedTerminalBundleIDs() const;

    // Layout and display -----------------------------------------------------

    DisplayLayoutConfig globalLayoutConfig() const;
    // Writes the five global layout keys; the ratio is stored unclamped.
    void setGlobalLayoutConfig(const DisplayLayoutConfig& config);

    DisplayPreference displayPreference() const;
    void setDisplayModeAutomatic();
    // An absent or empty uuid removes "DisplayUUID"; the name is always written.
    void setPinnedDisplay(const std::optional<std::string>& uuid, const std::string& name);

    // The profile of the display with that key, or of the target display of
    // the current screens when no key is given; else the global configuration.
    DisplayLayoutConfig activeLayoutConfig(std::optional<std::string_view> displayKey = std::nullopt) const;

    // JSON-backed values -----------------------------------------------------

    void loadDisplayProfiles();
    void loadCustomTerminalApps();
    // The stored bindings exactly (unknown ids skipped); without decodable
    // data, the defaults with the tile action taken from "TileShortcut".
    void loadHotKeyBindings();

    void saveDisplayProfiles();
    void saveCustomTerminalApps();
    void saveHotKeyBindings();

    // Plain settings (absent Booleans read false) ----------------------------

    bool automaticTiling() const;
    void setAutomaticTiling(bool on);
    bool raiseOnManualTile() const;
    void setRaiseOnManualTile(bool on);
    // "bento" reads as bento, anything else as compact.
    PopoverViewMode popoverViewMode() const;
    void setPopoverViewMode(PopoverViewMode mode);
    // "statusDot" and "minimal" read as themselves, anything else as liveGrid.
    MenuBarIconStyle menuBarIconStyle() const;
    void setMenuBarIconStyle(MenuBarIconStyle style);
    bool showMenuBarCount() const;
    void setShowMenuBarCount(bool on);
    bool showHUDFeedback() const;
    void setShowHUDFeedback(bool on);
    bool showSlotFlash() const;
    void setShowSlotFlash(bool on);
    bool hasCompletedOnboarding() const;
    void setHasCompletedOnboarding(bool completed);

private:
    bool flag(std::string_view key) const;
    void writeEncoded(std::string_view key, const std::optional<std::string>& encoded);
    std::optional<std::string> activeDisplayKey() const;

    UserDefaults& defaults_;
    Workspace& workspace_;
    Screens& screens_;
};

} // namespace corvella
