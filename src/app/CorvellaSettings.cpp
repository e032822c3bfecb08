/*
 * Translates between typed settings and the text, numbers, Booleans and JSON bytes kept under
 * fixed keys in the defaults domain. Plain settings go straight through on each call, while
 * display profiles, custom apps and hot key bindings are loaded into public fields, changed there
 * and written back by their savers. Registration has to come before the plain reads, since several
 * fallbacks here differ from the registered values. The custom apps have to be loaded before the
 * managed-app queries, which walk that field rather than the stored data. Layout queries combine
 * the global keys, the held profiles and the screens present at that moment.
 */
#include "app/CorvellaSettings.h"

#include <array>
#include <cstddef>
#include <map>
#include <utility>

#include "core/Grid.h"
#include "core/StrictJson.h"
#include "windows/DisplayBridge.h"
#include "windows/TextComparison.h"
#include "windows/TileShortcutPreset.h"

namespace corvella {

namespace {

// These names are the stored format: changing one makes values already saved under the old name
// unreachable, so the setting falls back to its default.
constexpr std::string_view automaticTilingKey = "AutomaticTiling";
constexpr std::string_view displayModeKey = "DisplayMode";
constexpr std::string_view displayUUIDKey = "DisplayUUID";
constexpr std::string_view displayNameKey = "DisplayName";
constexpr std::string_view layoutPresetKey = "LayoutPreset";
constexpr std::string_view gapSizeKey = "GapSize";
constexpr std::string_view outerMarginLinkedKey = "OuterMarginLinked";
constexpr std::string_view outerMarginKey = "OuterMargin";
constexpr std::string_view mainRatioKey = "MainRatio";
constexpr std::string_view displayProfilesDataKey = "DisplayProfilesData";
constexpr std::string_view hotKeyBindingsDataKey = "HotKeyBindingsData";
// Read only when no hot key data can be decoded; it then supplies the combination of the tile
// action alone.
constexpr std::string_view tileShortcutKey = "TileShortcut";
constexpr std::string_view enabledTerminalBundleIDsKey = "EnabledTerminalBundleIDs";
// Holds one bundle identifier or the marker below, and is consulted only when the list of enabled
// identifiers is absent or empty.
constexpr std::string_view terminalBundleIDKey = "TerminalBundleID";
constexpr std::string_view customTerminalAppsDataKey = "CustomTerminalAppsData";
constexpr std::string_view appScopeModeKey = "AppScopeMode";
constexpr std::string_view raiseOnManualTileKey = "RaiseOnManualTile";
constexpr std::string_view popoverViewModeKey = "PopoverViewMode";
constexpr std::string_view menuBarIconStyleKey = "MenuBarIconStyle";
constexpr std::string_view showMenuBarCountKey = "ShowMenuBarCount";
constexpr std::string_view showHUDFeedbackKey = "ShowHUDFeedback";
constexpr std::string_view showSlotFlashKey = "ShowSlotFlash";
constexpr std::string_view hasCompletedOnboardingKey = "HasCompletedOnboarding";

// The older single-app setting's value that selected every known app.
constexpr std::string_view allTerminalsSelection = "__ALL_TERMINALS__";
// Stands in when a read finds no built-in terminal installed and when a write is handed an empty
// set.
constexpr std::string_view fallbackTerminal = "com.apple.Terminal";

// Removed by the reset, in this order.
constexpr std::array<std::string_view, 22> resettableKeys{
    automaticTilingKey,
    terminalBundleIDKey,
    enabledTerminalBundleIDsKey,
    customTerminalAppsDataKey,
    appScopeModeKey,
    displayModeKey,
    displayUUIDKey,
    displayNameKey,
    layoutPresetKey,
    gapSizeKey,
    outerMarginLinkedKey,
    outerMarginKey,
    mainRatioKey,
    displayProfilesDataKey,
    tileShortcutKey,
    hotKeyBindingsDataKey,
    raiseOnManualTileKey,
    popoverViewModeKey,
    menuBarIconStyleKey,
    showMenuBarCountKey,
    showHUDFeedbackKey,
    showSlotFlashKey,
};

// Seven keys are left out on purpose of meaning: for them absence is itself information. A
// registered "EnabledTerminalBundleIDs", for example, would stop enabledBundleIDs() from ever
// reaching its older setting or the installed terminals.
std::map<std::string, SettingsValue> registeredDefaults()
{
    return {
        {std::string(automaticTilingKey), true},
        {std::string(displayModeKey), std::string("automatic")},
        {std::string(layoutPresetKey), std::string(rawValue(Grid::defaultPreset))},
        {std::string(gapSizeKey), Grid::defaultGap},
        {std::string(outerMarginLinkedKey), Grid::defaultOuterMarginLinked},
        {std::string(outerMarginKey), Grid::defaultOuterMargin},
        {std::string(mainRatioKey), Grid::defaultMainRatio},
        {std::string(tileShortcutKey), TileShortcutPreset::defaultPreset().id},
        {std::string(raiseOnManualTileKey), true},
        {std::string(popoverViewModeKey), std::string(rawValue(PopoverViewMode::compact))},
        {std::string(menuBarIconStyleKey), std::string(rawValue(MenuBarIconStyle::liveGrid))},
        {std::string(showMenuBarCountKey), true},
        {std::string(showHUDFeedbackKey), true},
        {std::string(showSlotFlashKey), true},
        {std::string(hasCompletedOnboardingKey), false},
        {std::string(appScopeModeKey), std::string(rawValue(AppScopeMode::selected))},
    };
}

// A map with integer keys is stored as one flat array alternating each key
// and its value, which is how such maps were first written.
std::optional<std::string> encodeHotKeyBindings(const HotKeyBindings& bindings)
{
    // Two bindings give four elements: id, combination, id, combination. An empty map gives an
    // empty array, which decodes to an empty map again and not to a failure.
    json::Json pairs = json::Json::array();
    for (const auto& [action, combo] : bindings) {
        pairs.push_back(id(action));
        pairs.push_back(combo.toJson());
    }
    return json::encode(pairs);
}

// Fails as a whole on any malformed pair; ids that name no action are skipped
// and a repeated id keeps its last combination.
std::optional<HotKeyBindings> decodeHotKeyBindings(std::string_view text)
{
    const auto pairs = json::parse(text);
    // The even-size test also protects the loop below, which reads index + 1 without a further
    // check: an array of three elements is refused here, before its last id would be read without
    // a partner.
    if (!pairs || !pairs->is_array() || pairs->size() % 2 != 0) {
        return std::nullopt;
    }
    HotKeyBindings bindings;
    for (std::size_t index = 0; index < pairs->size(); index += 2) {
        const auto actionID = json::readUInt32((*pairs)[index]);
        const auto combo = KeyCombo::fromJson((*pairs)[index + 1]);
        // Checked before the id is matched to an action, so a broken combination rejects the whole
        // text even when its id is unknown.
        if (!actionID || !combo) {
            return std::nullopt;
        }
        if (const auto action = hotKeyActionFromRawValue(*actionID)) {
            bindings.insert_or_assign(*action, *combo);
        }
    }
    return bindings;
}

std::optional<std::string> encodeManagedApps(const std::vector<ManagedApp>& apps)
{
    json::Json list = json::Json::array();
    for (const auto& app : apps) {
        list.push_back(app.toJson());
    }
    return json::encode(list);
}

// All or nothing: one element that is not a valid app discards the whole list, and
// loadCustomTerminalApps() then holds an empty one. An empty array is valid and gives an empty
// list.
std::optional<std::vector<ManagedApp>> decodeManagedApps(std::string_view text)
{
    const auto list = json::parse(text);
    if (!list || !list->is_array()) {
        return std::nullopt;
    }
    std::vector<ManagedApp> apps;
    for (const auto& element : *list) {
        auto app = ManagedApp::fromJson(element);
        if (!app) {
            return std::nullopt;
        }
        apps.push_back(std::move(*app));
    }
    return apps;
}

} // namespace

// Reads nothing yet. Until the loaders run, the profiles and custom apps are empty and the
// bindings are the built-in ones, so a save before the matching load would replace the stored
// value with those.
CorvellaSettings::CorvellaSettings(UserDefaults& defaults, Workspace& workspace, Screens& screens)
    : defaults_(defaults), workspace_(workspace), screens_(screens)
{
}

// Launch -------------------------------------------------------------------

bool CorvellaSettings::isFirstRun() const
{
    // Looks for stored objects because "HasCompletedOnboarding" has a registered default, which an
    // ordinary read could return. Either app selection key alone is enough to make this false,
    // even if onboarding was never marked as completed.
    return !defaults_.storedObject(hasCompletedOnboardingKey) && !defaults_.storedObject(terminalBundleIDKey)
           && !defaults_.storedObject(enabledTerminalBundleIDsKey);
}

// Has to run before the plain settings are read: without it an absent "AutomaticTiling" reads
// false through flag(), whereas its registered value is true.
void CorvellaSettings::registerDefaults() { defaults_.registerDefaults(registeredDefaults()); }

void CorvellaSettings::resetAllPreferences()
{
    // Removal uncovers the registered default, where a key has one. The held fields still carry
    // the old values, so the loaders must run afterwards, or the next save writes those values
    // back. A key added to the array needs its size raised as well: surplus entries do not
    // compile, but too few leave empty names at the end.
    for (const auto key : resettableKeys) {
        defaults_.remove(key);
    }
}

// Managed apps -------------------------------------------------------------

AppScopeMode CorvellaSettings::appScopeMode() const
{
    // An absent value compares unequal to any text, so both a missing and an unknown mode read as
    // selected.
    const auto stored = defaults_.text(appScopeModeKey);
    return stored == rawValue(AppScopeMode::allVisible) ? AppScopeMode::allVisible : AppScopeMode::selected;
}

void CorvellaSettings::setAppScopeMode(AppScopeMode mode)
{
    defaults_.set(appScopeModeKey, std::string(rawValue(mode)));
}

std::set<std::string> CorvellaSettings::enabledBundleIDs() const
{
    // An empty stored list counts as no selection and falls through to the older setting.
    if (auto selection = defaults_.textList(enabledTerminalBundleIDsKey); selection && !selection->empty()) {
        return {selection->begin(), selection->end()};
    }
    if (auto single = defaults_.text(terminalBundleIDKey)) {
        // Any text other than the marker is taken as the one enabled identifier, without asking
        // whether that app is known or installed.
        if (*single != allTerminalsSelection) {
            return {std::move(*single)};
        }
        std::set<std::string> all;
        for (const auto& app : ManagedApp::catalog()) {
            all.insert(app.bundleID);
        }
        // Uses the held custom apps, so the marker expands to the catalogue alone if they have not
        // been loaded.
        for (const auto& app : customTerminalApps) {
            all.insert(app.bundleID);
        }
        return all;
    }
    // The installed set also covers the rest of the catalogue and the custom apps, so it serves
    // only as a filter here: an installed app that is not in the terminal list is not enabled by
    // default.
    const auto installed = installedTerminalBundleIDs();
    std::set<std::string> terminals;
    for (const auto& app : ManagedApp::terminals()) {
        if (installed.contains(app.bundleID)) {
            terminals.insert(app.bundleID);
        }
    }
    if (terminals.empty()) {
        terminals.emplace(fallbackTerminal);
    }
    return terminals;
}

void CorvellaSettings::setEnabledBundleIDs(const std::set<std::string>& bundleIDs)
{
    // A stored empty list would fall back to the older settings on reading.
    std::vector<std::string> sorted(bundleIDs.begin(), bundleIDs.end());
    if (sorted.empty()) {
        sorted.emplace_back(fallbackTerminal);
    }
    defaults_.set(enabledTerminalBundleIDsKey, std::move(sorted));
}

std::set<std::string> CorvellaSettings::installedTerminalBundleIDs() const
{
    // Each app costs one workspace lookup per call, and nothing is cached, so the answer follows
    // installs and removals. Being a set, it holds an identifier once even if a custom app repeats
    // a catalogue entry.
    std::set<std::string> installed;
    const auto addWhenInstalled = [&](const ManagedApp& app) {
        if (workspace_.installedApplication(app.bundleID)) {
            installed.insert(app.bundleID);
        }
    };
    for (const auto& app : ManagedApp::catalog()) {
        addWhenInstalled(app);
    }
    for (const auto& app : customTerminalApps) {
        addWhenInstalled(app);
    }
    return installed;
}

// Layout and display -------------------------------------------------------

DisplayLayoutConfig CorvellaSettings::globalLayoutConfig() const
{
    // An absent preset and an unrecognised name both end at the default preset below.
    const auto presetText = defaults_.text(layoutPresetKey);
    const auto preset = presetText ? layoutPresetFromRawValue(*presetText) : std::nullopt;
    const double gap = defaults_.number(gapSizeKey).value_or(Grid::defaultGap);
    const bool linked = defaults_.boolean(outerMarginLinkedKey).value_or(Grid::defaultOuterMarginLinked);
    // Without a margin value the gap is used: unlinked with a gap of 10 and no margin gives an
    // outer margin of 10. While linked is true this number is ignored and the configuration gets
    // no margin of its own.
    const double margin = defaults_.number(outerMarginKey).value_or(gap);
    const double ratio = defaults_.number(mainRatioKey).value_or(Grid::defaultMainRatio);
    return DisplayLayoutConfig(preset.value_or(Grid::defaultPreset), gap,
                               linked ? std::nullopt : std::optional<double>(margin), ratio);
}

void CorvellaSettings::setGlobalLayoutConfig(const DisplayLayoutConfig& config)
{
    defaults_.set(layoutPresetKey, std::string(rawValue(config.preset)));
    defaults_.set(gapSizeKey, config.gap);
    // The linked flag, not the number, records whether the configuration has its own margin. A
    // margin is written in both cases, but globalLayoutConfig() disregards it while the flag is
    // true.
    defaults_.set(outerMarginLinkedKey, !config.outerMargin.has_value());
    defaults_.set(outerMarginKey, config.effectiveOuterMargin());
    defaults_.set(mainRatioKey, config.mainRatio);
}

DisplayPreference CorvellaSettings::displayPreference() const
{
    // Pinning needs a name; the identifier may be missing. A pinned mode without a stored name is
    // treated as automatic.
    if (defaults_.text(displayModeKey) == "pinned") {
        if (auto name = defaults_.text(displayNameKey)) {
            return DisplayPreference::pinned(defaults_.text(displayUUIDKey), std::move(*name));
        }
    }
    return DisplayPreference::automatic(DisplaySelection::defaultPreferredExternalNames());
}

// The pinned identifier and name stay stored, but displayPreference() does not look at them in
// this mode.
void CorvellaSettings::setDisplayModeAutomatic() { defaults_.set(displayModeKey, std::string("automatic")); }

void CorvellaSettings::setPinnedDisplay(const std::optional<std::string>& uuid, const std::string& name)
{
    defaults_.set(displayModeKey, std::string("pinned"));
    // Removing the key keeps the identifier of an earlier pin from being paired with the new name.
    if (uuid && !uuid->empty()) {
        defaults_.set(displayUUIDKey, *uuid);
    } else {
        defaults_.remove(displayUUIDKey);
    }
    defaults_.set(displayNameKey, name);
}

DisplayLayoutConfig CorvellaSettings::activeLayoutConfig(std::optional<std::string_view> displayKey) const
{
    const auto fallback = globalLayoutConfig();
    // A given key is looked up directly, without querying the screens. Callers that already know
    // the display avoid the resolution below.
    if (displayKey) {
        return displayProfiles.resolvedConfig(displayKey, fallback);
    }
    // The view passed on points into this local string, so it has to stay alive until the lookup
    // returns.
    const auto key = activeDisplayKey();
    return displayProfiles.resolvedConfig(key ? std::optional<std::string_view>(*key) : std::nullopt, fallback);
}

// Resolves the preference against the screens on every call, so the key can change when a display
// is connected or removed. It is empty when there are no screens or none is chosen.
std::optional<std::string> CorvellaSettings::activeDisplayKey() const
{
    const auto screens = DisplayBridge::currentDisplays(screens_);
    if (screens.empty()) {
        return std::nullopt;
    }
    const auto target = DisplaySelection::resolve(displayPreference(), screens, text::containsIgnoringCase);
    return target ? std::optional<std::string>(target->stableKey()) : std::nullopt;
}

// JSON-backed values -------------------------------------------------------

void CorvellaSettings::loadDisplayProfiles()
{
    // Missing and undecodable data both end in an empty store. The held profiles are replaced, not
    // merged, so unsaved changes are lost.
    const auto stored = defaults_.data(displayProfilesDataKey);
    auto decoded = stored ? DisplayProfileStore::decode(stored->bytes) : std::nullopt;
    displayProfiles = decoded ? std::move(*decoded) : DisplayProfileStore{};
}

void CorvellaSettings::loadCustomTerminalApps()
{
    const auto stored = defaults_.data(customTerminalAppsDataKey);
    auto decoded = stored ? decodeManagedApps(stored->bytes) : std::nullopt;
    customTerminalApps = decoded ? std::move(*decoded) : std::vector<ManagedApp>{};
}

void CorvellaSettings::loadHotKeyBindings()
{
    const auto stored = defaults_.data(hotKeyBindingsDataKey);
    // A stored empty array is a successful decode, so a user who cleared every shortcut keeps none
    // instead of getting the defaults back.
    if (auto decoded = stored ? decodeHotKeyBindings(stored->bytes) : std::nullopt) {
        hotKeyBindings = std::move(*decoded);
        return;
    }
    hotKeyBindings = defaultHotKeyBindings();
    const auto tileShortcut = defaults_.text(tileShortcutKey);
    // Only the tile action is overridden; the other actions keep their default combinations. The
    // result is held but not stored until saveHotKeyBindings() is called.
    hotKeyBindings[HotKeyAction::tile] =
        TileShortcutPreset::matching(tileShortcut ? std::optional<std::string_view>(*tileShortcut) : std::nullopt)
            .combo;
}

void CorvellaSettings::saveDisplayProfiles() { writeEncoded(displayProfilesDataKey, displayProfiles.encode()); }

void CorvellaSettings::saveCustomTerminalApps()
{
    writeEncoded(customTerminalAppsDataKey, encodeManagedApps(customTerminalApps));
}

void CorvellaSettings::saveHotKeyBindings()
{
    writeEncoded(hotKeyBindingsDataKey, encodeHotKeyBindings(hotKeyBindings));
}

void CorvellaSettings::writeEncoded(std::string_view key, const std::optional<std::string>& encoded)
{
    // On a failed encoding the value stored earlier stays in place, so the held and stored values
    // differ until a later save succeeds.
    if (encoded) {
        defaults_.set(key, SettingsData{*encoded});
    }
}

// Plain settings -----------------------------------------------------------

bool CorvellaSettings::flag(std::string_view key) const { return defaults_.boolean(key).value_or(false); }

bool CorvellaSettings::automaticTiling() const { return flag(automaticTilingKey); }
void CorvellaSettings::setAutomaticTiling(bool on) { defaults_.set(automaticTilingKey, on); }

bool CorvellaSettings::raiseOnManualTile() const { return flag(raiseOnManualTileKey); }
void CorvellaSettings::setRaiseOnManualTile(bool on) { defaults_.set(raiseOnManualTileKey, on); }

PopoverViewMode CorvellaSettings::popoverViewMode() const
{
    const auto stored = defaults_.text(popoverViewModeKey);
    return stored == rawValue(PopoverViewMode::bento) ? PopoverViewMode::bento : PopoverViewMode::compact;
}
void CorvellaSettings::setPopoverViewMode(PopoverViewMode mode)
{
    defaults_.set(popoverViewModeKey, std::string(rawValue(mode)));
}

MenuBarIconStyle CorvellaSettings::menuBarIconStyle() const
{
    const auto stored = defaults_.text(menuBarIconStyleKey);
    const auto style = stored ? menuBarIconStyleFromRawValue(*stored) : std::nullopt;
    return style.value_or(MenuBarIconStyle::liveGrid);
}
void CorvellaSettings::setMenuBarIconStyle(MenuBarIconStyle style)
{
    defaults_.set(menuBarIconStyleKey, std::string(rawValue(style)));
}

bool CorvellaSettings::showMenuBarCount() const { return flag(showMenuBarCountKey); }
void CorvellaSettings::setShowMenuBarCount(bool on) { defaults_.set(showMenuBarCountKey, on); }

bool CorvellaSettings::showHUDFeedback() const { return flag(showHUDFeedbackKey); }
void CorvellaSettings::setShowHUDFeedback(bool on) { defaults_.set(showHUDFeedbackKey, on); }

bool CorvellaSettings::showSlotFlash() const { return flag(showSlotFlashKey); }
void CorvellaSettings::setShowSlotFlash(bool on) { defaults_.set(showSlotFlashKey, on); }

// Not the opposite of isFirstRun(): with a stored app selection and no completion flag, both are
// false.
bool CorvellaSettings::hasCompletedOnboarding() const { return flag(hasCompletedOnboardingKey); }
void CorvellaSettings::setHasCompletedOnboarding(bool completed)
{
    defaults_.set(hasCompletedOnboardingKey, completed);
}

} // namespace corvella
