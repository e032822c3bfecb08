/*
 * Turns results, counts and presets into finished English text, returned as plain strings or as
 * SpatialHUDMessage values; nothing here shows a message or keeps state. Toasts about a preset
 * carry its glyph, the others a system symbol. Among the slot commands, promote, rotate and swap
 * pass their toast into the forced pass, while zoom, zoom restore and undo show theirs once the
 * worker has replied.
 */
#include "app/TilingFeedback.h"

#include "core/WholeNumber.h"
#include "platform/PlatformWords.h"

namespace corvella::TilingFeedback {

namespace {

// Converting to a whole number first also keeps decimals out of the text: to_string on the double
// 8.0 would print "8.000000", not "8".
std::string gapPoints(double gap) { return std::to_string(truncatedWholeNumber(gap)) + "pt"; }

} // namespace

std::string arrangedMessage(const TileResult& result, LayoutPreset preset)
{
    // Brought to int so that it compares with movedCount without mixing signed and unsigned
    // values.
    const auto arranged = static_cast<int>(result.arrangedIDs.size());
    // Windows that did not move take precedence over windows that did not fit: with 3 of 4
    // arranged windows moved and 6 matched, the text is "Tiled 3 of 4 windows" and the 6 goes
    // unmentioned.
    if (result.movedCount < arranged) {
        return "Tiled " + std::to_string(result.movedCount) + " of " + std::to_string(arranged) + " windows";
    }
    // Every arranged window moved, but more matched than the preset has slots for: capacity 4 with
    // 6 matched gives "Tiled 4 of 6 windows".
    if (capacity(preset) < result.matchedCount) {
        return "Tiled " + std::to_string(capacity(preset)) + " of " + std::to_string(result.matchedCount)
               + " windows";
    }
    // Only a count of exactly 1 takes the singular; 0 reads "0 windows".
    return "Tiled " + std::to_string(result.movedCount) + (result.movedCount == 1 ? " window" : " windows");
}

std::string nothingArrangedMessage(const TileResult& result)
{
    // Tells windows that were seen but could not be arranged from there being none at all, since
    // the user's next step differs.
    return result.visibleCount > 0 ? "No resizable windows found" : "No visible managed windows";
}

SpatialHUDMessage arrangedHUD(std::size_t arrangedCount, LayoutPreset preset, double gap,
                              const std::string& displayName)
{
    // Designated initialisers must follow the order in which the struct declares its members, and
    // members left out, such as systemSymbol here, take their defaults. Keep the order when adding
    // a field.
    return SpatialHUDMessage{
        .title = "Tiled " + std::to_string(arrangedCount) + (arrangedCount == 1 ? " pane" : " panes"),
        .subtitle = std::string(title(preset)) + " · " + gapPoints(gap) + " · " + displayName,
        .presetGlyph = preset,
        .accent = HUDAccentKind::brand,
    };
}

SpatialHUDMessage nothingArrangedHUD()
{
    return SpatialHUDMessage{
        .title = "No Open Windows",
        .subtitle = "Open a managed app window to tile",
        .systemSymbol = "macwindow.on.rectangle",
        .accent = HUDAccentKind::amber,
    };
}

SpatialHUDMessage layoutSwitchedHUD(LayoutPreset preset, double gap)
{
    return SpatialHUDMessage{
        .title = std::string(title(preset)),
        .subtitle = "Layout switched · " + gapPoints(gap) + " gap",
        .presetGlyph = preset,
        .accent = HUDAccentKind::brand,
    };
}

SpatialHUDMessage automaticTilingHUD(bool wasAutomatic, const std::string& tileShortcutLabel)
{
    // True means automatic tiling has just been switched off, hence the manual text. Passing the
    // new setting would exchange the two toasts.
    if (wasAutomatic) {
        return SpatialHUDMessage{
            .title = "Manual Mode",
            .subtitle = "Press " + tileShortcutLabel + " to tile on demand",
            .systemSymbol = "pause.fill",
            .accent = HUDAccentKind::amber,
        };
    }
    return SpatialHUDMessage{
        .title = "Auto-Retile Active",
        .subtitle = "Tracking terminal windows live",
        .systemSymbol = "bolt.fill",
        .accent = HUDAccentKind::emerald,
    };
}

std::string undoMessage(int restoredCount)
{
    // An undo that put nothing back still gets a sentence, "Restored 0 windows".
    return "Restored " + std::to_string(restoredCount) + (restoredCount == 1 ? " window" : " windows");
}

SpatialHUDMessage zoomedHUD(const std::string& zoomShortcutLabel)
{
    return SpatialHUDMessage{
        .title = "Zoomed Active Pane",
        .subtitle = "Press " + zoomShortcutLabel + " to restore grid",
        .systemSymbol = "arrow.up.left.and.arrow.down.right",
        .accent = HUDAccentKind::amber,
    };
}

SpatialHUDMessage restoredGridHUD(LayoutPreset preset, const std::string& displayName)
{
    return SpatialHUDMessage{
        .title = "Restored Grid",
        .subtitle = std::string(title(preset)) + " · " + displayName,
        .presetGlyph = preset,
        .accent = HUDAccentKind::brand,
    };
}

SpatialHUDMessage promotedHUD()
{
    return SpatialHUDMessage{
        .title = "Promoted to Slot 1",
        .subtitle = "Primary pane updated",
        .systemSymbol = "1.square.fill",
        .accent = HUDAccentKind::brand,
    };
}

SpatialHUDMessage rotatedHUD(bool clockwise, std::size_t rotatedCount)
{
    // The plural is fixed because rotateSlots returns early when there are fewer than two windows
    // to rotate.
    return SpatialHUDMessage{
        .title = clockwise ? "Rotated Clockwise" : "Rotated Counter-Clockwise",
        .subtitle = std::to_string(rotatedCount) + " panes shifted",
        .systemSymbol = clockwise ? "arrow.trianglehead.2.clockwise.rotate.90"
                                  : "arrow.trianglehead.2.counterclockwise.rotate.90",
        .accent = HUDAccentKind::brand,
    };
}

SpatialHUDMessage swappedHUD()
{
    return SpatialHUDMessage{
        .title = "Swapped Panes",
        .subtitle = "Slot order updated",
        .systemSymbol = "arrow.left.arrow.right",
        .accent = HUDAccentKind::brand,
    };
}

SpatialHUDMessage undoHUD(const std::string& message)
{
    return SpatialHUDMessage{
        .title = "Undid Last Tile",
        .subtitle = message,
        .systemSymbol = "arrow.uturn.backward",
        .accent = HUDAccentKind::emerald,
    };
}

std::string launchAtLoginMessage(bool enabled)
{
    return enabled ? "Launch at Login enabled" : "Launch at Login disabled";
}

SpatialHUDMessage accessMissingHUD()
{
    return SpatialHUDMessage{
        .title = platformWord(PlatformWord::permissionStepTitle),
        .subtitle = platformWord(PlatformWord::accessRequiredTitle),
        .systemSymbol = "hand.raised.fill",
        .accent = HUDAccentKind::amber,
    };
}

} // namespace corvella::TilingFeedback
