#include "platform/x11/X11Words.h"

#include "platform/x11/ApplicationIdentityTable.h"

// Each row of the table is written under the text it stands for on the
// desktop the simulated backend models (sim/SimWords.cpp).

namespace corvella::x11 {

namespace {

constexpr KeyName desktopKeyNames[] = {
    {36, "Return"}, {48, "Tab"},  {51, "Backspace"}, {53, "Esc"},
    {123, "Left"},  {124, "Right"}, {125, "Down"},     {126, "Up"},
};

// Modifiers as X grabs them: control as Ctrl, option as Alt, command as Super.
constexpr KeyNotation desktopNotation{"Ctrl", "Alt", "Shift", "Super", "+", desktopKeyNames};

std::string desktopIdentifier(std::string_view bundleIdentifier)
{
    return std::string(ApplicationIdentityTable::desktopIdentifier(bundleIdentifier).value_or(bundleIdentifier));
}

using enum PlatformWord;

constexpr PlatformWords words{
    .texts = platformWordTexts({
        // "Corvella — Accessibility permission required"
        {untrustedToolTip, "Corvella — EWMH window manager required"},
        // "Enable Accessibility…"
        {requestAccessMenuItem, "Check for Window Manager"},
        // "Choose a macOS Application"
        {appChooserTitle, "Choose a Linux Application"},
        // "Select any terminal, AI agent, IDE, browser, or macOS app to tile with Corvella."
        {appChooserMessage, "Select any terminal, AI agent, IDE, browser, or Linux app to tile with Corvella."},
        // "Accessibility needed"
        {untrustedStatusLine, "Window manager needed"},
        // "Automatically retile when windows open, close, or switch Spaces"
        {automaticTilingToolTip, "Automatically retile when windows open, close, or switch workspaces"},
        // "Tiling all open macOS windows on this Space"
        {allAppsSummary, "Tiling all open windows on this workspace"},
        // "Accessibility Permission Required"
        {accessRequiredTitle, "No Window Manager Running"},
        // "Allow Corvella to position app windows locally."
        {accessBannerDetail, "Start an EWMH window manager to position windows."},
        // "Enable…"
        {requestAccessButton, "Check Again"},
        // "Pane count in menu bar: Shown (click to hide)"
        {paneCountShownToolTip, "Pane count in tray: Shown (click to hide)"},
        // "Pane count in menu bar: Hidden (click to show)"
        {paneCountHiddenToolTip, "Pane count in tray: Hidden (click to show)"},
        // "Tune menu bar icon, margins, split ratio & per-display profiles"
        {studioToolTip, "Tune tray icon, margins, split ratio & per-display profiles"},
        // "Menu Bar"
        {iconStyleCaption, "Tray Icon"},
        // "Accessibility OK"
        {trustedSidebarFooter, "Window manager OK"},
        // "Permission needed"
        {untrustedSidebarFooter, "Window manager needed"},
        // "React instantly when terminals open, close, or switch Spaces"
        {automaticRetileSubtitle, "React instantly when terminals open, close, or switch workspaces"},
        // "Tile terminals, AI agents, IDEs, browsers, or any running macOS app together."
        {appsPaneSubtitle, "Tile terminals, AI agents, IDEs, browsers, or any running Linux app together."},
        // "Browse .app…"
        {browseAppsButton, "Browse Apps…"},
        // "Arranges every standard regular window on your active Space."
        {allVisibleScopeDescription, "Arranges every standard regular window on your active workspace."},
        // "Shortcut unavailable — already claimed by macOS or another app"
        {shortcutRefused, "Shortcut unavailable — already claimed by the desktop or another app"},
        // "System integration, menu bar styling, Accessibility health, and updates."
        {generalPaneSubtitle, "System integration, tray icon styling, window manager health, and updates."},
        // "SYSTEM & MENU BAR"
        {systemSectionTitle, "SYSTEM & TRAY"},
        // "Menu Bar Appearance"
        {iconStyleTitle, "Tray Icon Appearance"},
        // "Show Pane Counter in Menu Bar"
        {showCountTitle, "Show Pane Counter in Tray"},
        // "Precision window grids for macOS · v"
        {identityLine, "Precision window grids for Linux · v"},
        // "Start Corvella automatically when you sign in to macOS"
        {launchAtLoginSubtitle, "Start Corvella automatically when you log in"},
        // "Accessibility Access Granted"
        {accessGrantedHealthTitle, "Window Manager Running"},
        // "Event-driven AXObserver active across "
        {observersActiveDetail, "Event-driven window observer active across "},
        // "Grant Accessibility permission so Corvella can arrange app windows."
        {accessRequiredHealthDetail, "Start an EWMH window manager to arrange app windows."},
        // "Corvella arranges terminals, AI agents, IDEs, and browsers with exact gaps and instant
        // Space-aware retiling."
        {welcomeSubtitle, "Corvella arranges terminals, AI agents, IDEs, and browsers with exact gaps and instant "
                          "workspace-aware retiling."},
        // "Enable Accessibility Access"
        {permissionStepTitle, "Window Manager Required"},
        // "macOS requires Accessibility permission so Corvella can move and resize your app windows."
        {permissionStepSubtitle,
         "Your desktop needs an EWMH window manager so Corvella can move and resize your app windows."},
        // "Open Accessibility Settings"
        {openAccessSettingsButton, "Check Again"},
        // "Already enabled? Relaunch Corvella"
        {relaunchButton, "Started one? Relaunch Corvella"},
        // "Waiting for Permission…"
        {accessWaitingTitle, "Waiting for a Window Manager…"},
        // "Toggle Corvella ON in System Settings → Privacy & Security → Accessibility."
        {accessWaitingDetail, "No EWMH window manager is running on this display. Start one, such as openbox."},
        // "Accessibility Granted!"
        {accessGrantedTitle, "Window Manager Found!"},
        // "Live Grid · Accessibility Needed (Dark)"
        {untrustedGalleryStrip, "Live Grid · Window Manager Needed (Dark)"},
        // "RegisterEventHotKey"
        {hotKeyRegistrationCall, "Key grab"},
        // "InstallEventHandler"
        {hotKeyHandlerCall, "Installing the hot-key handler"},
        // "AXObserverCreate"
        {observerCreationCall, "Creating the window observer"},
        // "AXObserverAddNotification"
        {observerNotificationCall, "Adding window notifications"},
        // "AXObserver"
        {observerName, "window observer"},
    }),
    .keys = desktopNotation,
    // Access is the window manager's presence: asking again only checks again.
    .accessSettingsAddress = nullptr,
    // "command" (the Command key's glyph)
    .shortcutsTabSymbol = "keyboard",
    // "gearshape.fill"
    .requestAccessSymbol = "magnifyingglass",
    // Catalogue identifiers are shown as the desktop entries they stand for.
    .shownIdentifier = &desktopIdentifier,
};

} // namespace

const PlatformWords& x11Words() { return words; }

} // namespace corvella::x11
