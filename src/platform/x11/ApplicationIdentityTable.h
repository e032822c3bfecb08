#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/x11/DesktopApplications.h"
#include "platform/x11/DesktopEntry.h"

// The one table that turns what Linux knows about an application into our
// identifier, in this order: a catalogue product that exists on Linux gets its
// catalogue identifier; the desktop's terminal emulators are "Terminal"
// ("com.apple.Terminal"); any other application keeps its desktop-entry id;
// else the WM_CLASS class. Pure data and functions; any thread.

namespace corvella::x11 {

namespace ApplicationIdentityTable {

inline constexpr std::string_view terminalBundleIdentifier = "com.apple.Terminal";
inline constexpr std::string_view terminalName = "Terminal";
// The program that starts the desktop's chosen terminal emulator; the name
// the desktop knows "Terminal" by.
inline constexpr std::string_view terminalEmulatorProgram = "x-terminal-emulator";

struct CatalogueProduct {
    std::string_view bundleIdentifier;
    std::string_view name;
    // The id of the desktop entry the product ships on Linux.
    std::string_view desktopEntryId;
    // The names it goes by on Linux (desktop-entry ids, WM_CLASS values,
    // executable names), lower case, separated by spaces.
    std::string_view linuxNames;
};

std::span<const CatalogueProduct> catalogueProducts();
// The desktop's terminal emulators by the same kinds of names.
std::span<const std::string_view> terminalNames();

enum class KnownKind { catalogueProduct, terminal };

struct KnownApplication {
    std::string_view bundleIdentifier;
    std::string_view name;
    KnownKind kind;
};

// What this desktop knows a catalogue identifier by: the product's desktop
// entry id, or the terminal-emulator program for "Terminal"; none for any
// other identifier, which is the desktop's own already.
std::optional<std::string_view> desktopIdentifier(std::string_view bundleIdentifier);

// The catalogue product any of the names belongs to, else the terminal any of
// them is; compared without regard to ASCII case.
std::optional<KnownApplication> knownApplication(std::span<const std::string> names);

// The names a desktop entry goes by: its id, StartupWMClass, and the file
// names of its Exec program and TryExec.
std::vector<std::string> entryNames(const DesktopEntry& entry);

// The identity of the application a desktop entry describes.
ApplicationIdentity identityOfEntry(const DesktopEntry& entry);

// The identity of a window's application, given the desktop entry it was
// matched to (if any). Never an empty identifier or name.
ApplicationIdentity identityOfWindow(const WindowIdentityHints& hints, const DesktopEntry* entry);

} // namespace ApplicationIdentityTable

} // namespace corvella::x11
