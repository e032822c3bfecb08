/*
 * Counts how often windows are asked to move or resize and how often their outer frames do, from
 * the events the probe's connection receives about the root's children. The constructor subscribes
 * and records the frames that already exist; later events update that record and the counters
 * through count(). Queued events are read inside takeCounts(), which drains them up to the window
 * manager's answer, so both counters cover the span between two calls.
 */
#include "GeometryTraffic.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace corvella::x11::testing {

namespace {

Rect outerRect(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t border)
{
    // X gives the position of the border's outer corner but a size without the border, so only the
    // size grows: 100 x 50 with a border of 2 becomes 104 x 54.
    return Rect{double(x), double(y), double(width + 2 * border), double(height + 2 * border)};
}

} // namespace

GeometryTraffic::GeometryTraffic() : moveResize_(probe_.atom("_NET_MOVERESIZE_WINDOW"))
{
    xcb_connection_t* connection = probe_.connection();
    const std::uint32_t substructure = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Subscribing comes before the listing: a window created in between is reported by an event,
    // where the other order would miss it.
    xcb_change_window_attributes(connection, probe_.root(), XCB_CW_EVENT_MASK, &substructure);
    Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, probe_.root()), nullptr));
    if (!tree) {
        throw std::runtime_error("the geometry traffic counter cannot list the windows");
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
        Owned<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[index]), nullptr));
        if (geometry) {
            frames_[children[index]] =
                outerRect(geometry->x, geometry->y, geometry->width, geometry->height, geometry->border_width);
        }
    }
}

GeometryTraffic::Counts GeometryTraffic::takeCounts()
{
    if (!probe_.awaitWindowManager([this](const xcb_generic_event_t& event) { count(event); })) {
        throw std::runtime_error("the window manager did not answer the geometry traffic counter");
    }
    const Counts counted = counts_;
    counts_ = {};
    return counted;
}

void GeometryTraffic::count(const xcb_generic_event_t& event)
{
    // The top bit marks events that a client sent with SendEvent, as client messages are, so it is
    // masked off before comparing.
    switch (event.response_type & 0x7F) {
    case XCB_CLIENT_MESSAGE:
        counts_.geometryRequests +=
            reinterpret_cast<const xcb_client_message_event_t&>(event).type == moveResize_ ? 1 : 0;
        break;
    case XCB_CREATE_NOTIFY: {
        const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
        frames_[created.window] = outerRect(created.x, created.y, created.width, created.height, created.border_width);
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        // Overlays and menus place themselves; only the window manager's frames count.
        if (configure.override_redirect != 0) {
            break;
        }
        const Rect frame =
            outerRect(configure.x, configure.y, configure.width, configure.height, configure.border_width);
        Rect& known = frames_[configure.window];
        // Restacking sends the same notification with the same geometry.
        counts_.frameChanges += known != frame ? 1 : 0;
        known = frame;
        break;
    }
    default:
        break;
    }
}

} // namespace corvella::x11::testing
