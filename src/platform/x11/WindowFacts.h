#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <xcb/xcb_icccm.h>

#include "core/Geometry.h"
#include "platform/x11/WindowPids.h"
#include "platform/x11/XcbConnection.h"

// What the window manager and the client tell about a client window, read in
// one batch of requests per group of windows.

namespace corvella::x11 {

enum class WindowKind { normal, dialog, utility, toolbar, menu, dock, splash, notification, desktop, other };

struct FrameExtents {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

struct WindowFacts {
    xcb_window_t window = XCB_WINDOW_NONE;
    std::optional<std::int32_t> pid;
    WindowKind kind = WindowKind::normal;
    bool hidden = false;
    bool fullScreen = false;
    bool keptAbove = false;
    bool maximised = false;  // vertically, horizontally or both
    std::optional<std::uint32_t> desktop;  // 0xFFFFFFFF: on every desktop
    Rect client;  // root coordinates, the window's own border included
    double borderWidth = 0;
    FrameExtents extents;
    std::optional<std::vector<xcb_atom_t>> allowedActions;  // none: the property is absent
    std::optional<xcb_size_hints_t> sizeHints;
    std::optional<double> opacity;

    // The outer frame: the client with the decorations around it.
    Rect frame() const;
    // What the outer frame adds to the client window: decorations and border.
    Size decoration() const;
    bool onDesktop(std::optional<std::uint32_t> currentDesktop) const;
    bool allows(xcb_atom_t action) const;
};

struct WindowFactsBatch {
    ReplyStatus status = ReplyStatus::ok;        // timedOut or connectionLost: nothing was read
    std::vector<std::optional<WindowFacts>> windows;  // one per window; none for a window that is gone
};

// The requests of one window's facts.
struct FactCookies {
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t origin;
    xcb_get_property_cookie_t type;
    xcb_get_property_cookie_t transientFor;
    xcb_get_property_cookie_t state;
    xcb_get_property_cookie_t desktop;
    xcb_get_property_cookie_t extents;
    xcb_get_property_cookie_t allowedActions;
    xcb_get_property_cookie_t normalHints;
    xcb_get_property_cookie_t opacity;
};

// A batch asked for first, so that it can go out with other requests; every
// request is collected exactly once.
struct WindowFactsRequest {
    std::vector<xcb_window_t> windows;
    std::vector<FactCookies> cookies;
    WindowPidsRequest pids;
};

WindowFactsBatch readWindowFacts(XcbConnection& connection, std::span<const xcb_window_t> windows, Deadline deadline);
WindowFactsRequest requestWindowFacts(XcbConnection& connection, std::span<const xcb_window_t> windows);
WindowFactsBatch collectWindowFacts(XcbConnection& connection, const WindowFactsRequest& request, Deadline deadline);

// The kind an EWMH window type list gives (the first type we know wins); an
// untyped window is a dialog when it is transient for another, else normal.
WindowKind windowKind(const xcb_ewmh_connection_t& ewmh, std::span<const xcb_atom_t> types, bool transient);

} // namespace corvella::x11
