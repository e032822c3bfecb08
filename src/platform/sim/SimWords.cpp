/*
 * Holds the constant table of texts, key glyphs, symbol names and the settings address for the
 * simulated desktop, and hands it out by reference. The table is built at compile time, so nothing
 * has to be set up before the first call, and reading it from several threads needs no lock. Its
 * texts are written as pairs of a PlatformWord and a wording, which platformWordTexts turns into
 * the stored form.
 */
#include "platform/sim/SimWords.h"

namespace corvella {

namespace {

// The standard key table's glyphs, written one after another.
constexpr KeyNotation glyphNotation{"⌃", "⌥", "⇧", "⌘", "", {}};

// Gives the identifier back unchanged, as a string of its own that does not depend on the storage
// behind the view. Being a plain function, it has an address that the constant table below can
// hold.
std::string sameIdentifier(std::string_view bundleIdentifier) { return std::string(bundleIdentifier); }

using enum PlatformWord;

// As a constexpr object, the table takes only values known at compile time, and its designated
// initializers must keep the order in which PlatformWords declares its members. Spaces at the ends
// of literals count: welcomeSubtitle is two adjacent literals joined into one, and the space
// closing the first keeps "instant" and "Space-aware" apart. observersActiveDetail likewise ends
// in a space, and identityLine in a bare "v", so text placed after them follows directly: "v" and
// "7" give "v7".
constexpr PlatformWords words{
    .texts = platformWordTexts({
        {untrustedToolTip, "Corvella — Accessibility permission required"},
        {requestAccessMenuItem, "Enable Accessibility…"},
        {appChooserTitle, "Choose a macOS Application"},
        {appChooserMessage, "Select any terminal, AI agent, IDE, browser, or macOS app to tile with Corvella."},
        {untrustedStatusLine, "Accessibility needed"},
        {automaticTilingToolTip, "Automatically retile when windows open, close, or switch Spaces"},
        {allAppsSummary, "Tiling all open macOS windows on this Space"},
        {accessRequiredTitle, "Accessibility Permission Required"},
        {accessBannerDetail, "Allow Corvella to position app windows locally."},
        {requestAccessButton, "Enable…"},
        {paneCountShownToolTip, "Pane count in menu bar: Shown (click to hide)"},
        {paneCountHiddenToolTip, "Pane count in menu bar: Hidden (click to show)"},
        {studioToolTip, "Tune menu bar icon, margins, split ratio & per-display profiles"},
        {iconStyleCaption, "Menu Bar"},
        {trustedSidebarFooter, "Accessibility OK"},
        {untrustedSidebarFooter, "Permission needed"},
        {automaticRetileSubtitle, "React instantly when terminals open, close, or switch Spaces"},
        {appsPaneSubtitle, "Tile terminals, AI agents, IDEs, browsers, or any running macOS app together."},
        {browseAppsButton, "Browse .app…"},
        {allVisibleScopeDescription, "Arranges every standard regular window on your active Space."},
        {shortcutRefused, "Shortcut unavailable — already claimed by macOS or another app"},
        {generalPaneSubtitle, "System integration, menu bar styling, Accessibility health, and updates."},
        {systemSectionTitle, "SYSTEM & MENU BAR"},
        {iconStyleTitle, "Menu Bar Appearance"},
        {showCountTitle, "Show Pane Counter in Menu Bar"},
        {identityLine, "Precision window grids for macOS · v"},
        {launchAtLoginSubtitle, "Start Corvella automatically when you sign in to macOS"},
        {accessGrantedHealthTitle, "Accessibility Access Granted"},
        {observersActiveDetail, "Event-driven AXObserver active across "},
        {accessRequiredHealthDetail, "Grant Accessibility permission so Corvella can arrange app windows."},
        {welcomeSubtitle, "Corvella arranges terminals, AI agents, IDEs, and browsers with exact gaps and instant "
                          "Space-aware retiling."},
        {permissionStepTitle, "Enable Accessibility Access"},
        {permissionStepSubtitle,
         "macOS requires Accessibility permission so Corvella can move and resize your app windows."},
        {openAccessSettingsButton, "Open Accessibility Settings"},
        {relaunchButton, "Already enabled? Relaunch Corvella"},
        {accessWaitingTitle, "Waiting for Permission…"},
        {accessWaitingDetail, "Toggle Corvella ON in System Settings → Privacy & Security → Accessibility."},
        {accessGrantedTitle, "Accessibility Granted!"},
        {untrustedGalleryStrip, "Live Grid · Accessibility Needed (Dark)"},
        {hotKeyRegistrationCall, "RegisterEventHotKey"},
        {hotKeyHandlerCall, "InstallEventHandler"},
        {observerCreationCall, "AXObserverCreate"},
        {observerNotificationCall, "AXObserverAddNotification"},
        {observerName, "AXObserver"},
    }),
    .keys = glyphNotation,
    .accessSettingsAddress = "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility",
    .shortcutsTabSymbol = "command",
    .requestAccessSymbol = "gearshape.fill",
    .shownIdentifier = &sameIdentifier,
};

} // namespace

// The table has static storage, so the reference stays valid until the program ends, and every
// call returns the same object.
const PlatformWords& simWords() { return words; }

} // namespace corvella
