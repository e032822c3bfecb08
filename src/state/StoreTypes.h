#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// Small value types the store carries and the views share.

namespace corvella {

// The status-item icon styles, persisted by raw text.
enum class MenuBarIconStyle { liveGrid, statusDot, minimal };

// The dashboard layouts, persisted by raw text.
enum class PopoverViewMode { compact, bento };

std::string_view rawValue(MenuBarIconStyle style);
std::string_view rawValue(PopoverViewMode mode);
// Exact, case-sensitive raw values only.
std::optional<MenuBarIconStyle> menuBarIconStyleFromRawValue(std::string_view raw);
std::optional<PopoverViewMode> popoverViewModeFromRawValue(std::string_view raw);
std::span<const MenuBarIconStyle> allMenuBarIconStyles();
std::span<const PopoverViewMode> allPopoverViewModes();

// The update checker's state.
struct UpdateCheckStatus {
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    struct Checking {
        friend bool operator==(const Checking&, const Checking&) = default;
    };
    // No newer version than the running one.
    struct UpToDate {
        std::string currentVersion;
        friend bool operator==(const UpToDate&, const UpToDate&) = default;
    };
    // The feed's newest item is newer than the running version.
    struct Available {
        std::string version;
        std::string downloadURL;
        std::optional<std::string> notes;
        friend bool operator==(const Available&, const Available&) = default;
    };
    // The check failed; the message is shown as it stands.
    struct Failed {
        std::string message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };

    std::variant<Idle, Checking, UpToDate, Available, Failed> state;

    friend bool operator==(const UpdateCheckStatus&, const UpdateCheckStatus&) = default;
};

} // namespace corvella
