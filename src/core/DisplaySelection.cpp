/*
 * Picks the target display from the attached screens and converts rectangles to a top-left origin.
 * resolve() looks up a pinned display by uuid and then by name, and takes an automatic choice
 * through preferred names, external screens and the primary screen. The lookups return pointers
 * into the caller's list, and resolve() copies the chosen entry before it returns.
 */
#include "core/DisplaySelection.h"

#include <algorithm>

namespace corvella {

std::string DisplayInfo::stableKey() const
{
    // Without a uuid the key contains the id, so it changes when the id does.
    if (uuid) {
        return *uuid;
    }
    return name + "#" + std::to_string(id);
}

namespace DisplaySelection {

namespace {

char foldedAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

const DisplayInfo* firstWhere(const std::vector<DisplayInfo>& screens, auto predicate)
{
    const auto found = std::find_if(screens.begin(), screens.end(), predicate);
    return found == screens.end() ? nullptr : &*found;
}

const DisplayInfo* resolvePinned(const DisplayPreference::Pinned& pinned, const std::vector<DisplayInfo>& screens)
{
    // Two absent uuids compare equal, so without this check a pin with only a name would match the
    // first screen that lacks a uuid.
    if (pinned.uuid) {
        const auto* byUuid =
            firstWhere(screens, [&](const DisplayInfo& screen) { return screen.uuid == pinned.uuid; });
        if (byUuid) {
            return byUuid;
        }
    }
    // A display that came back with a new uuid is still found by its name.
    return firstWhere(screens, [&](const DisplayInfo& screen) { return screen.name == pinned.name; });
}

const DisplayInfo* resolveAutomatic(const DisplayPreference::Automatic& automatic,
                                    const std::vector<DisplayInfo>& screens, const CaseInsensitiveContains& contains)
{
    const auto isExternal = [](const DisplayInfo& screen) { return !screen.isBuiltIn; };
    // The order of the preferred names decides first, the screen order second.
    for (const auto& preferredName : automatic.preferredNames) {
        // The default comparison finds an empty name in any text, which would pick the first
        // external screen before later names are tried.
        if (preferredName.empty()) {
            continue;
        }
        const auto* named = firstWhere(screens, [&](const DisplayInfo& screen) {
            return isExternal(screen) && contains(screen.name, preferredName);
        });
        if (named) {
            return named;
        }
    }
    if (const auto* external = firstWhere(screens, isExternal)) {
        return external;
    }
    if (const auto* primary = firstWhere(screens, [](const DisplayInfo& screen) { return screen.isPrimary; })) {
        return primary;
    }
    // Reached only with no external and no primary screen. The list must not be empty, which
    // resolve() has checked.
    return &screens.front();
}

} // namespace

bool containsIgnoringAsciiCase(std::string_view haystack, std::string_view needle)
{
    // std::search finds an empty needle at begin(), which equals end() for an empty haystack, so
    // that case would give false without this line.
    if (needle.empty()) {
        return true;
    }
    const auto found = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                                   [](char l, char r) { return foldedAscii(l) == foldedAscii(r); });
    return found != haystack.end();
}

const std::vector<std::string>& defaultPreferredExternalNames()
{
    static const std::vector<std::string> names;
    return names;
}

std::optional<DisplayInfo> resolve(const DisplayPreference& preference, const std::vector<DisplayInfo>& screens,
                                   const CaseInsensitiveContains& contains)
{
    if (screens.empty()) {
        return std::nullopt;
    }
    const auto* pinned = std::get_if<DisplayPreference::Pinned>(&preference.choice);
    const auto* chosen = pinned ? resolvePinned(*pinned, screens)
                                : resolveAutomatic(std::get<DisplayPreference::Automatic>(preference.choice),
                                                   screens, contains);
    // Only a pinned display that matches no screen gets here; the choice does not fall back to
    // another one.
    if (!chosen) {
        return std::nullopt;
    }
    return *chosen;
}

// With the primary frame's top edge at 1080, a rectangle from y 100 to 300 gets y 1080 - 300 =
// 780, the distance from that edge down to its own top.
Rect topLeftRect(const Rect& rect, const Rect& primaryFrame)
{
    // Built from the standardised rectangle, so one with a negative size flips
    // onto the same area rather than a mirrored one; x and the size are kept
    // exactly, only y is computed.
    return Rect{rect.minX(), primaryFrame.maxY() - rect.maxY(), rect.standardWidth(), rect.standardHeight()};
}

} // namespace DisplaySelection

} // namespace corvella
