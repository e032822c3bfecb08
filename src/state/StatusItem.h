#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Geometry.h"
#include "core/Grid.h"
#include "core/LayoutPreset.h"
#include "state/QuickMenuModel.h"
#include "state/StoreTypes.h"

namespace corvella {

// What the status image pictures. The status item draws it for its own tray:
// for the tray's darkness where it can read it (else so that it reads on any
// tray) and for its pixel scale.
struct StatusImageContent {
    MenuBarIconStyle style = MenuBarIconStyle::liveGrid;
    bool showCount = true;
    LayoutPreset preset = Grid::defaultPreset;
    int occupiedCount = 0;
    int capacity = 0;
    std::optional<int> focusedSlotIndex; // from 0
    bool isZoomed = false;
    bool isAutomatic = true;
    bool isTrusted = true;
    bool displayConnected = true;

    friend bool operator==(const StatusImageContent&, const StatusImageContent&) = default;
};

enum class StatusItemButton { left, right };

// One click on the status item: the button, the modifiers held and where the
// pointer was.
struct StatusItemClick {
    StatusItemButton button = StatusItemButton::left;
    bool control = false;
    bool option = false;
    bool shift = false;
    bool command = false;
    // The pixel under the pointer (Qt's global, top-left-origin
    // coordinates), stretched across the bar it is on: on a tray that does
    // not tell the icon's place, the best stand-in for it. None when unknown.
    std::optional<Rect> pointerPlace;

    friend bool operator==(const StatusItemClick&, const StatusItemClick&) = default;
};

// The program's icon in the system tray. It always exists; a tray that gives
// no place for it (or does not tell it) only makes geometry() empty.
//
// Main thread only. Callbacks are set by the controller and called by the
// implementation; an unset callback is skipped.
class StatusItem {
public:
    virtual ~StatusItem() = default;

    // Replaces the image, drawn for the tray's current darkness and scale
    // once the events being handled are done; the last image set wins.
    virtual void setImage(const StatusImageContent& content) = 0;
    // Plain text.
    virtual void setToolTip(const std::string& toolTip) = 0;

    // Where the icon is, in Qt's global, top-left-origin coordinates; none
    // when the tray does not tell.
    virtual std::optional<Rect> geometry() const = 0;

    // Shows the menu at the icon (else at the pointer) and returns at once;
    // the chosen item's action runs after the menu has closed. The menu
    // keeps copies of the items' actions.
    virtual void showQuickMenu(const QuickMenuModel& model) = 0;

    // Called for each click on the icon.
    std::function<void(StatusItemClick click)> onClick;
    // The quick menu as it would open now, without opening it. Read from
    // within setImage() only: a tray host that shows a copy of the menu by
    // itself needs one before it is first asked for the menu.
    std::function<QuickMenuModel()> currentQuickMenu;
};

} // namespace corvella
