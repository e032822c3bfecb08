#include "platform/x11/ApplicationIdentityTable.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/x11/AsciiCase.h"
#include "platform/x11/DesktopCommand.h"

namespace corvella::x11::ApplicationIdentityTable {

namespace {

// Catalogue products that ship for Linux, in catalogue order. Only names that
// belong to the product itself: IntelliJ IDEA Community has an identifier of
// its own, so only Ultimate's names are here.
constexpr std::array catalogue{
    CatalogueProduct{"com.mitchellh.ghostty", "Ghostty", "com.mitchellh.ghostty", "com.mitchellh.ghostty ghostty"},
    CatalogueProduct{"com.github.wez.wezterm", "WezTerm", "org.wezfurlong.wezterm",
                     "org.wezfurlong.wezterm wezterm wezterm-gui"},
    CatalogueProduct{"org.alacritty", "Alacritty", "Alacritty", "alacritty"},
    CatalogueProduct{"net.kovidgoyal.kitty", "kitty", "kitty", "kitty"},
    CatalogueProduct{"dev.warp.Warp-Stable", "Warp", "dev.warp.Warp", "dev.warp.warp warp-terminal"},
    CatalogueProduct{"com.microsoft.VSCode", "VS Code", "code",
                     "code code-url-handler visual-studio-code com.visualstudio.code"},
    CatalogueProduct{"com.todesktop.230313mzl4w4u92", "Cursor", "cursor", "cursor cursor-url-handler"},
    CatalogueProduct{"com.exafunction.windsurf", "Windsurf", "windsurf", "windsurf windsurf-url-handler"},
    CatalogueProduct{"dev.zed.Zed", "Zed", "dev.zed.Zed", "dev.zed.zed zed zeditor zed-editor"},
    CatalogueProduct{"com.jetbrains.intellij", "IntelliJ IDEA", "jetbrains-idea",
                     "jetbrains-idea intellij-idea-ultimate com.jetbrains.intellij-idea-ultimate"},
    CatalogueProduct{"com.sublimetext.4", "Sublime Text", "sublime_text", "sublime_text subl"},
    CatalogueProduct{"com.google.Chrome", "Chrome", "google-chrome",
                     "google-chrome google-chrome-stable com.google.chrome"},
    CatalogueProduct{"com.brave.Browser", "Brave", "brave-browser",
                     "brave-browser brave-browser-stable com.brave.browser brave"},
    CatalogueProduct{"org.mozilla.firefox", "Firefox", "firefox", "firefox firefox-esr org.mozilla.firefox"},
    CatalogueProduct{"app.zen-browser.zen", "Zen", "zen", "zen zen-browser app.zen_browser.zen"},
};

// These are compared whole with lowered names, so an entry containing a capital would never match.
constexpr auto terminals = std::to_array<std::string_view>({
    "x-terminal-emulator", "xterm", "uxterm", "debian-xterm", "debian-uxterm",
    "gnome-terminal", "gnome-terminal-server", "org.gnome.terminal", "org.gnome.console", "kgx",
    "konsole", "org.kde.konsole", "xfce4-terminal", "lxterminal", "mate-terminal",
    "terminator", "tilix", "com.gexperts.tilix", "qterminal", "lxqt-qterminal",
    "rxvt", "urxvt", "rxvt-unicode", "st", "st-256color",
    "sakura", "terminology", "deepin-terminal", "guake", "tilda",
    "eterm", "aterm", "roxterm", "cool-retro-term", "xvt", "termit",
});

constexpr std::string_view unknownIdentifier = "unknown";

// Compares whole words, not parts: in "code code-url-handler" the name "code" is found, while
// "url" is not.
bool listsName(std::string_view spaceSeparated, std::string_view name)
{
    while (!spaceSeparated.empty()) {
        const auto space = spaceSeparated.find(' ');
        // For the last word there is no space, and substr with npos takes all that is left.
        if (spaceSeparated.substr(0, space) == name) {
            return true;
        }
        spaceSeparated = space == std::string_view::npos ? std::string_view{} : spaceSeparated.substr(space + 1);
    }
    return false;
}

// The names form the outer loop, so their order outranks the table's: "firefox" followed by "code"
// gives Firefox, though VS Code is listed earlier. The names must already be lower case.
std::optional<KnownApplication> catalogueMatch(const std::vector<std::string>& lowered)
{
    for (const auto& name : lowered) {
        for (const auto& product : catalogue) {
            if (listsName(product.linuxNames, name)) {
                return KnownApplication{product.bundleIdentifier, product.name, KnownKind::catalogueProduct};
            }
        }
    }
    return std::nullopt;
}

std::optional<KnownApplication> terminalMatch(const std::vector<std::string>& lowered)
{
    for (const auto& name : lowered) {
        if (std::find(terminals.begin(), terminals.end(), name) != terminals.end()) {
            return KnownApplication{terminalBundleIdentifier, terminalName, KnownKind::terminal};
        }
    }
    return std::nullopt;
}

// Drops the directories: "/usr/bin/kitty" becomes "kitty", and a bare name stays as it is.
std::string fileName(std::string_view program)
{
    return std::filesystem::path(program).filename().string();
}

// An empty name is skipped like a missing one, so it never takes part in the lookup.
void appendIfPresent(std::vector<std::string>& names, const std::optional<std::string>& name)
{
    if (name && !name->empty()) {
        names.push_back(*name);
    }
}

// The identity of a known application; the entry's own name wins over the
// catalogue's, but every terminal is "Terminal".
ApplicationIdentity knownIdentity(const KnownApplication& known, const DesktopEntry* entry)
{
    const bool useEntryName = known.kind == KnownKind::catalogueProduct && entry != nullptr;
    return {std::string(known.bundleIdentifier), useEntryName ? entry->name : std::string(known.name)};
}

// Takes the first hint that is present and not empty, with its case kept, and falls back to a
// fixed word so the identifier is never empty.
std::string windowFallbackIdentifier(const WindowIdentityHints& hints)
{
    for (const auto* candidate : {&hints.wmClassClass, &hints.wmClassInstance, &hints.executableName}) {
        if (*candidate && !(*candidate)->empty()) {
            return **candidate;
        }
    }
    return std::string(unknownIdentifier);
}

} // namespace

std::span<const CatalogueProduct> catalogueProducts()
{
    return catalogue;
}

std::span<const std::string_view> terminalNames()
{
    return terminals;
}

std::optional<std::string_view> desktopIdentifier(std::string_view bundleIdentifier)
{
    if (bundleIdentifier == terminalBundleIdentifier) {
        return terminalEmulatorProgram;
    }
    const auto product = std::find_if(catalogue.begin(), catalogue.end(), [bundleIdentifier](const auto& entry) {
        return entry.bundleIdentifier == bundleIdentifier;
    });
    if (product == catalogue.end()) {
        return std::nullopt;
    }
    return product->desktopEntryId;
}

// All names are tried against the catalogue before any is tried as a terminal: "xterm" followed by
// "kitty" gives kitty. The views in the result point into the constant tables, so they outlive the
// lowered copies.
std::optional<KnownApplication> knownApplication(std::span<const std::string> names)
{
    std::vector<std::string> lowered;
    lowered.reserve(names.size());
    for (const auto& name : names) {
        lowered.push_back(lowerAscii(name));
    }
    if (auto product = catalogueMatch(lowered)) {
        return product;
    }
    return terminalMatch(lowered);
}

std::vector<std::string> entryNames(const DesktopEntry& entry)
{
    std::vector<std::string> names{entry.id};
    appendIfPresent(names, entry.startupWMClass);
    // An Exec line that cannot be split adds no name; the others still count.
    if (const auto arguments = DesktopCommand::split(entry.exec)) {
        names.push_back(fileName(arguments->front()));
    }
    if (entry.tryExec) {
        names.push_back(fileName(*entry.tryExec));
    }
    return names;
}

// A known product takes the catalogue's identifier but keeps the entry's name; an unknown entry
// stands for itself with its id.
ApplicationIdentity identityOfEntry(const DesktopEntry& entry)
{
    const auto names = entryNames(entry);
    if (const auto known = knownApplication(names)) {
        return knownIdentity(*known, &entry);
    }
    return {entry.id, entry.name};
}

ApplicationIdentity identityOfWindow(const WindowIdentityHints& hints, const DesktopEntry* entry)
{
    // Names go in by precedence: the window's application id, then the desktop entry's names, then
    // class, instance and executable. The window's hints count even when there is an entry: if
    // none of the entry's names is known but the class is "Firefox", the result is
    // "org.mozilla.firefox" under the entry's name.
    std::vector<std::string> names;
    appendIfPresent(names, hints.applicationId);
    if (entry != nullptr) {
        const auto fromEntry = entryNames(*entry);
        names.insert(names.end(), fromEntry.begin(), fromEntry.end());
    }
    appendIfPresent(names, hints.wmClassClass);
    appendIfPresent(names, hints.wmClassInstance);
    appendIfPresent(names, hints.executableName);
    if (const auto known = knownApplication(names)) {
        return knownIdentity(*known, entry);
    }
    if (entry != nullptr) {
        return {entry->id, entry->name};
    }
    // With no entry to name it, the application shows its identifier as its name: a class of "Foo"
    // gives "Foo" for both.
    auto fallback = windowFallbackIdentifier(hints);
    return {fallback, fallback};
}

} // namespace corvella::x11::ApplicationIdentityTable
