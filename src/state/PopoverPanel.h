#pragma once

#include <functional>
#include <optional>

#include "core/Geometry.h"
#include "state/StoreTypes.h"

namespace corvella {

// The floating dashboard panel under the status item. One exists for the life
// of the process, created closed with no callbacks set.
//
// Main thread only. Callbacks are set by the controller and called by the
// implementation; an unset callback is skipped.
class PopoverPanel {
public:
    virtual ~PopoverPanel() = default;

    // False at creation; true after open(), false after close().
    virtual bool isOpen() const = 0;

    // Sizes the panel for the mode and drawer, places it under the status
    // item's geometry (Qt's global, top-left-origin coordinates, as
    // StatusItem::geometry() gives it; none or empty: the top-right of the
    // screen's available area), shows it, marks itself open, installs its
    // dismiss monitors (a press in another application, Escape, the settings
    // shortcut) and last calls onOpen.
    virtual void open(std::optional<Rect> statusItemGeometry, PopoverViewMode viewMode, bool studioOpen) = 0;

    // When open: marks itself closed, removes the dismiss monitors, hides the
    // panel, then calls onClose. When already closed it does nothing, so
    // callers may call it unconditionally.
    virtual void close() = 0;

    // Does nothing while closed. Otherwise resizes the panel for the mode and
    // drawer (unless its size already matches within one point), keeping its
    // top-right corner in place.
    virtual void resizeKeepingTopRightPinned(PopoverViewMode viewMode, bool studioOpen) = 0;

    // Called at the end of open().
    std::function<void()> onOpen;
    // Called after the panel closed itself on the settings shortcut.
    std::function<void()> onOpenSettingsShortcut;
    // Called at the end of close() when the panel was open.
    std::function<void()> onClose;
};

} // namespace corvella
