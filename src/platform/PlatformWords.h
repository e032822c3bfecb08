#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/KeyCombo.h"

// The platform's words: every text that names the platform the program runs
// on or a part of it (its name, its settings and how access is granted, its
// workspaces, its menu bar, its application files, its window observers and
// hot-key calls, its key notation). Each backend has one table of them (sim/SimWords,
// x11/X11Words); everything the program shows or logs takes such words from
// the table of the backend it runs on, never from a literal of its own.

namespace corvella {

// One text of the words table, by where it is used. A text with a key
// combination in it is built around KeyCombo::displayLabel instead.
enum class PlatformWord : std::size_t {
    // Status item and quick menu
    untrustedToolTip,
    requestAccessMenuItem,
    // Choosing an application from disk
    appChooserTitle,
    appChooserMessage,
    // Dashboard
    untrustedStatusLine,
    automaticTilingToolTip,
    allAppsSummary,
    accessRequiredTitle,  // also the General pane's health row
    accessBannerDetail,
    requestAccessButton,  // also the General pane's health row
    paneCountShownToolTip,
    paneCountHiddenToolTip,
    studioToolTip,
    iconStyleCaption,
    // Settings window
    trustedSidebarFooter,
    untrustedSidebarFooter,
    automaticRetileSubtitle,
    appsPaneSubtitle,
    browseAppsButton,
    allVisibleScopeDescription,
    shortcutRefused,
    generalPaneSubtitle,
    systemSectionTitle,
    iconStyleTitle,
    showCountTitle,
    identityLine,
    launchAtLoginSubtitle,
    accessGrantedHealthTitle,
    observersActiveDetail,
    accessRequiredHealthDetail,
    // Onboarding window
    welcomeSubtitle,
    permissionStepTitle,
    permissionStepSubtitle,
    openAccessSettingsButton,
    relaunchButton,
    accessWaitingTitle,
    accessWaitingDetail,
    accessGrantedTitle,
    // Preview gallery
    untrustedGalleryStrip,
    // Log lines: the platform's calls and parts they name
    hotKeyRegistrationCall,
    hotKeyHandlerCall,
    observerCreationCall,
    observerNotificationCall,
    observerName,
    count
};

inline constexpr std::size_t platformWordCount = static_cast<std::size_t>(PlatformWord::count);

using PlatformWordTexts = std::array<const char*, platformWordCount>;

// One row of a words table.
struct PlatformWordEntry {
    PlatformWord word;
    const char* text;
};

// The texts of a table given as one row per word, in any order; a word left
// out or given twice does not compile.
template <std::size_t N>
consteval PlatformWordTexts platformWordTexts(const PlatformWordEntry (&entries)[N])
{
    static_assert(N == platformWordCount, "every word has exactly one row");
    PlatformWordTexts texts{};
    for (const PlatformWordEntry& entry : entries) {
        const auto index = static_cast<std::size_t>(entry.word);
        if (index >= platformWordCount || texts[index] != nullptr || entry.text == nullptr) {
            throw "a word is given twice or without a text";
        }
        texts[index] = entry.text;
    }
    return texts;
}

// One backend's words.
struct PlatformWords {
    PlatformWordTexts texts;
    // How key combinations are written.
    KeyNotation keys;
    // The address of the page where the user grants access, opened when
    // asking finds none; null where there is no such page.
    const char* accessSettingsAddress;
    // The symbols of the Shortcuts settings tab and of the button that asks
    // for access (SystemSymbols names).
    const char* shortcutsTabSymbol;
    const char* requestAccessSymbol;
    // The identifier a view or a log line shows for a stored application
    // identifier: the one this desktop knows the application by.
    std::string (*shownIdentifier)(std::string_view bundleIdentifier);

    const char* operator[](PlatformWord word) const { return texts[static_cast<std::size_t>(word)]; }
};

// The words of the backend the program runs on (usePlatformWords); the words
// of the platform the program is built for, the X11 desktop, until then (the
// preview, which starts no backend, and tests).
const PlatformWords& platformWords();
// Chooses the words for the rest of the run: once, at start, before other
// threads exist (tests may switch and switch back).
void usePlatformWords(const PlatformWords& words);

// Shorthands for platformWords()[word] and the label of a key combination in
// its key notation.
const char* platformWord(PlatformWord word);
std::string keyComboLabel(const KeyCombo& combo);

} // namespace corvella
