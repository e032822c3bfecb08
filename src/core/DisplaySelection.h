#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/Geometry.h"

namespace corvella {

// One attached screen. Frames are in the screens' own bottom-left-origin
// coordinates.
struct DisplayInfo {
    std::uint32_t id = 0;
    std::optional<std::string> uuid;
    std::string name;  // localized name
    Rect frame;
    Rect visibleFrame;  // without the panels that reserve screen space
    bool isBuiltIn = false;
    bool isPrimary = false;
    // The name of the screen's connection ("DP-1"), by which the toolkit
    // knows the screen too; empty where there is none.
    std::string connectorName;

    // Recognises the display across launches and reconnections: the uuid when
    // there is one (even an empty one), else "name#id".
    std::string stableKey() const;

    friend bool operator==(const DisplayInfo&, const DisplayInfo&) = default;
};

// The user's choice of target display.
struct DisplayPreference {
    // Prefer the external display whose name contains one of these texts.
    struct Automatic {
        std::vector<std::string> preferredNames;
        friend bool operator==(const Automatic&, const Automatic&) = default;
    };
    // Always this one display.
    struct Pinned {
        std::optional<std::string> uuid;
        std::string name;
        friend bool operator==(const Pinned&, const Pinned&) = default;
    };

    std::variant<Automatic, Pinned> choice;

    static DisplayPreference automatic(std::vector<std::string> preferredNames)
    {
        return {Automatic{std::move(preferredNames)}};
    }
    static DisplayPreference pinned(std::optional<std::string> uuid, std::string name)
    {
        return {Pinned{std::move(uuid), std::move(name)}};
    }

    friend bool operator==(const DisplayPreference&, const DisplayPreference&) = default;
};

namespace DisplaySelection {

// Whether `haystack` contains `needle`, compared without regard to case.
// resolve() never asks about an empty needle: an empty preferred name matches
// no display, whatever the comparison would say.
using CaseInsensitiveContains = std::function<bool(std::string_view haystack, std::string_view needle)>;

// Folds ASCII letters only; other bytes compare exactly. Every text contains
// the empty text.
bool containsIgnoringAsciiCase(std::string_view haystack, std::string_view needle);

// The preferred names of the automatic preference the settings build.
const std::vector<std::string>& defaultPreferredExternalNames();

// The target display for the preference among the screens (in screen-list
// order), or none. An automatic preference finds one whenever a screen is
// attached. `contains` matches preferred names against display names.
std::optional<DisplayInfo> resolve(const DisplayPreference& preference, const std::vector<DisplayInfo>& screens,
                                   const CaseInsensitiveContains& contains = containsIgnoringAsciiCase);

// `rect` from bottom-left-origin screen coordinates into top-left-origin
// global coordinates, relative to the primary screen's frame.
Rect topLeftRect(const Rect& rect, const Rect& primaryFrame);

} // namespace DisplaySelection

} // namespace corvella
