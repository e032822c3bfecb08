/*
 * Asks the server for the root window's size and its monitors, with one deadline shared by all the
 * replies of a call. Monitor names arrive as atoms, so readMonitors() fetches them in a second
 * pass, and it turns to readRootSize() when there are no monitors to list.
 */
#include "platform/x11/MonitorReader.h"

#include <utility>

#include <xcb/randr.h>

namespace corvella::x11 {

Size readRootSize(XcbConnection& connection, Deadline deadline)
{
    const auto geometry = connection.await<xcb_get_geometry_reply_t>(
        xcb_get_geometry(connection.raw(), connection.root()).sequence, deadline);
    if (!geometry) {
        // The setup data may be out of date, but it is at hand without another reply.
        const xcb_screen_t* screen = connection.screen();
        return Size{double(screen->width_in_pixels), double(screen->height_in_pixels)};
    }
    return Size{double(geometry->width), double(geometry->height)};
}

std::vector<Monitor> readMonitors(XcbConnection& connection, Deadline deadline)
{
    const auto reply = connection.await<xcb_randr_get_monitors_reply_t>(
        xcb_randr_get_monitors(connection.raw(), connection.root(), 1).sequence, deadline);
    if (!reply || reply->nMonitors == 0) {
        const Size root = readRootSize(connection, deadline);
        // Not marked primary, yet primaryMonitorIndex() still picks it, being at the origin.
        return {Monitor{"screen", Rect{0, 0, root.width, root.height}, false, {}}};
    }
    std::vector<Monitor> monitors;
    std::vector<xcb_get_atom_name_cookie_t> names;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.value.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t* info = it.data;
        const xcb_randr_output_t* outputs = xcb_randr_monitor_info_outputs(info);
        Monitor monitor;
        monitor.root = Rect{double(info->x), double(info->y), double(info->width), double(info->height)};
        monitor.primary = info->primary != 0;
        // The outputs lie inside the reply's memory, so they are copied before the reply is freed.
        monitor.outputs.assign(outputs, outputs + xcb_randr_monitor_info_outputs_length(info));
        monitors.push_back(std::move(monitor));
        // All name requests go out before the first is awaited, which saves a round trip per
        // monitor; names[i] belongs to monitors[i].
        names.push_back(xcb_get_atom_name(connection.raw(), info->name));
    }
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const auto name = connection.await<xcb_get_atom_name_reply_t>(names[i].sequence, deadline);
        if (name) {
            // The atom's name has no terminating null, so its length must be passed. Without a
            // reply the name stays empty.
            monitors[i].name.assign(xcb_get_atom_name_name(name.value.get()),
                                    static_cast<std::size_t>(xcb_get_atom_name_name_length(name.value.get())));
        }
    }
    return monitors;
}

} // namespace corvella::x11
