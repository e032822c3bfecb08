/*
 * Compares the texts, key labels and application identifiers that the X11 backend shows with those
 * of the simulated desktop. The texts are walked by index, and each pair may differ only in words
 * that name the platform, which two helpers decide by cutting out the difference and searching it
 * for listed terms. The last test switches the words in use for the whole process and puts the X11
 * ones back at its end.
 */
#include "platform/PlatformWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/PlatformFactory.h"

namespace corvella {
namespace {

// The pointer is dereferenced at once, so the name must be one that backendWords knows; for
// others, such as "wayland", it returns null.
const PlatformWords& simulated() { return *backendWords("sim"); }
const PlatformWords& x11() { return *backendWords("x11"); }

// Lets a loop walk the words by number; the index has to stay below platformWordCount.
PlatformWord wordAt(std::size_t index) { return static_cast<PlatformWord>(index); }

// What the simulated desktop's words name of the desktop they come from:
// its name and settings, the Accessibility permission and granting it,
// Spaces, application bundles, its observer and hot-key calls.
constexpr std::array platformTerms = std::to_array<std::string_view>({
    "macOS", "System Settings", "Accessibility", "Permission", "permission", "Allow", "Enable", "enabled",
    "Grant", "Space", ".app", "AXObserver", "RegisterEventHotKey", "InstallEventHandler", "menu bar", "Menu Bar",
    "MENU BAR",
});

// Looks for a term anywhere in the text and minds case, so "Space" also finds "Spaces", while
// "Permission" and "permission" each need an entry.
bool namesThePlatform(std::string_view text)
{
    return std::any_of(platformTerms.begin(), platformTerms.end(),
                       [text](std::string_view term) { return text.find(term) != std::string_view::npos; });
}

// The words of `text` that differ from `other`: what lies between their
// common beginning and end, widened to whole words.
std::string_view differingWords(std::string_view text, std::string_view other)
{
    // For "grids for macOS · v" against "grids for Linux · v" the common beginning ends before
    // "macOS", the common end is " · v", and "macOS" is returned.
    std::size_t begin = 0;
    while (begin < text.size() && begin < other.size() && text[begin] == other[begin]) {
        ++begin;
    }
    std::size_t end = text.size();
    std::size_t otherEnd = other.size();
    // Both ends stop at `begin`, so the beginning and the end never claim the same characters.
    // With "ab ab" against "ab", the shorter text is used up by the beginning and the loop does
    // not run.
    while (end > begin && otherEnd > begin && text[end - 1] == other[otherEnd - 1]) {
        --end;
        --otherEnd;
    }
    // Goes back to the start of the word, since two words may share letters: "Space" against
    // "Spot" differs from "ace" on, which would match no term.
    while (begin > 0 && text[begin - 1] != ' ') {
        --begin;
    }
    while (end < text.size() && text[end] != ' ') {
        ++end;
    }
    // A view into `text`, valid only as long as the characters behind it.
    return text.substr(begin, end - begin);
}

TEST(PlatformWords, EachX11WordDiffersFromTheSimulatedDesktopsOnlyWhereThatNamesItsPlatform)
{
    for (std::size_t index = 0; index < platformWordCount; ++index) {
        const std::string_view original = simulated()[wordAt(index)];
        const std::string_view onX11 = x11()[wordAt(index)];
        // Equal texts end the test here, since they leave no difference to judge.
        ASSERT_NE(original, onX11) << "word " << index << " names no platform, so it is not one of its words";
        EXPECT_TRUE(namesThePlatform(differingWords(original, onX11)))
            << "\"" << onX11 << "\" changes more of \"" << original << "\" than its platform's words";
        // Searches the whole X11 text and not just the difference, so a platform term left in the
        // part both share is found too.
        EXPECT_FALSE(namesThePlatform(onX11)) << onX11;
    }
}

TEST(PlatformWords, KeysAreWrittenAsEachDesktopWritesThem)
{
    constexpr std::uint32_t control = KeyCombo::controlMask;
    constexpr std::uint32_t controlOption = KeyCombo::controlMask | KeyCombo::optionMask;
    struct Case {
        KeyCombo combo;
        const char* onX11;
        const char* original;
    };
    // The masks are combined with |, so they carry no order; the label sets it. Command and Shift
    // with key 17 give "Shift+Super+T" on X11 and "⇧⌘T" on the simulated desktop. Key 96 has no
    // label in either notation and falls back to "Key96".
    const Case cases[] = {
        {{22, controlOption}, "Ctrl+Alt+6", "⌃⌥6"},
        {{15, controlOption | KeyCombo::shiftMask}, "Ctrl+Alt+Shift+R", "⌃⌥⇧R"},
        {{43, control}, "Ctrl+,", "⌃,"},
        {{17, KeyCombo::cmdMask | KeyCombo::shiftMask}, "Shift+Super+T", "⇧⌘T"},
        {{36, controlOption}, "Ctrl+Alt+Return", "⌃⌥↩"},
        {{48, control}, "Ctrl+Tab", "⌃⇥"},
        {{49, KeyCombo::optionMask}, "Alt+Space", "⌥Space"},
        {{51, control}, "Ctrl+Backspace", "⌃⌫"},
        {{53, control}, "Ctrl+Esc", "⌃⎋"},
        {{123, controlOption}, "Ctrl+Alt+Left", "⌃⌥←"},
        {{124, controlOption}, "Ctrl+Alt+Right", "⌃⌥→"},
        {{125, controlOption}, "Ctrl+Alt+Down", "⌃⌥↓"},
        {{126, controlOption}, "Ctrl+Alt+Up", "⌃⌥↑"},
        {{96, controlOption}, "Ctrl+Alt+Key96", "⌃⌥Key96"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.combo.displayLabel(x11().keys), c.onX11);
        EXPECT_EQ(c.combo.displayLabel(simulated().keys), c.original);
    }
}

TEST(PlatformWords, TheX11DesktopShowsCatalogueIdentifiersAsItKnowsThem)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    // An identifier without an X11 counterpart comes back unchanged, and the simulated desktop
    // changes none of them.
    const Case cases[] = {
        {"com.apple.Terminal", "x-terminal-emulator"},
        {"net.kovidgoyal.kitty", "kitty"},
        {"com.google.Chrome", "google-chrome"},
        {"dev.zed.Zed", "dev.zed.Zed"},
        // Products without a Linux edition, and the desktop's own ids.
        {"com.apple.Safari", "com.apple.Safari"},
        {"org.gnome.Nautilus", "org.gnome.Nautilus"},
        {"XTerm", "XTerm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(x11().shownIdentifier(c.stored), c.shown);
        EXPECT_EQ(simulated().shownIdentifier(c.stored), c.stored);
    }
}

TEST(PlatformWords, OnlyTheSimulatedDesktopHasAPageThatGrantsAccess)
{
    EXPECT_EQ(x11().accessSettingsAddress, nullptr);
    // Must hold before the next line, because a string_view cannot be made from a null pointer.
    ASSERT_NE(simulated().accessSettingsAddress, nullptr);
    EXPECT_EQ(std::string_view(simulated().accessSettingsAddress),
              "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");
}

TEST(PlatformWords, TheX11WordsHoldUntilABackendsWordsAreChosen)
{
    EXPECT_EQ(backendWords("wayland"), nullptr);
    // Compares addresses, not contents: the words in use must be the very object that backendWords
    // returns. This holds only while nothing in the process has chosen other words.
    EXPECT_EQ(&platformWords(), &x11());

    // The free functions platformWord and keyComboLabel take no words as an argument, so this
    // switch is what changes their answers.
    usePlatformWords(simulated());
    EXPECT_STREQ(platformWord(PlatformWord::identityLine), "Precision window grids for macOS · v");
    EXPECT_EQ(keyComboLabel(KeyCombo{22, KeyCombo::controlMask}), "⌃6");
    // Besides testing the way back, this leaves the X11 words in place for tests that run later in
    // the same process.
    usePlatformWords(x11());
    EXPECT_STREQ(platformWord(PlatformWord::identityLine), "Precision window grids for Linux · v");
    EXPECT_EQ(keyComboLabel(KeyCombo{22, KeyCombo::controlMask}), "Ctrl+6");
}

} // namespace
} // namespace corvella
