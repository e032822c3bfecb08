/*
 * Describes the monitors and the part of each that panels leave free, read from the X server.
 * X11Screens::currentScreens sets one deadline and passes DesktopLook a reader that calls
 * readScreens. That reads the struts and the work area once for the whole root window, then
 * applies them to each monitor and adds what its first RandR output tells. The helpers send their
 * requests before they wait for a reply, so waits overlap instead of adding up.
 */
#include "platform/x11/X11Screens.h"

#include <algorithm>
#include <utility>

#include <xcb/randr.h>

#include "platform/x11/DesktopLook.h"
#include "platform/x11/EdidIdentity.h"
#include "platform/x11/MonitorReader.h"
#include "platform/x11/VisibleArea.h"
#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

namespace {

// What one output tells of its monitor. The name stays empty when the output info cannot be read,
// and the two optionals when there is no usable EDID.
struct OutputFacts {
    std::string name;
    std::optional<std::string> uuid;
    std::optional<std::string> productName;
};

OutputFacts readOutput(XcbConnection& connection, xcb_randr_output_t output, Deadline deadline)
{
    const auto infoCookie = xcb_randr_get_output_info(connection.raw(), output, XCB_CURRENT_TIME);
    // The length counts 4-byte units: 256 of them allow 1024 bytes, eight EDID blocks of 128.
    const auto edidCookie = xcb_randr_get_output_property(connection.raw(), output, connection.atoms().edid,
                                                          XCB_GET_PROPERTY_TYPE_ANY, 0, 256, 0, 0);
    const auto info = connection.await<xcb_randr_get_output_info_reply_t>(infoCookie.sequence, deadline);
    const auto edid = connection.await<xcb_randr_get_output_property_reply_t>(edidCookie.sequence, deadline);
    OutputFacts facts;
    if (info) {
        // The name in the reply has no terminating zero, so its length must come from the reply
        // too.
        facts.name.assign(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.value.get())),
                          static_cast<std::size_t>(xcb_randr_get_output_info_name_length(info.value.get())));
    }
    // An output without the property still gets a reply, with format 0, so a successful reply
    // alone does not prove there is an EDID.
    if (edid && edid->format == 8) {
        const std::string_view data(
            reinterpret_cast<const char*>(xcb_randr_get_output_property_data(edid.value.get())),
            static_cast<std::size_t>(xcb_randr_get_output_property_data_length(edid.value.get())));
        facts.uuid = uuidFromEdid(data);
        facts.productName = productNameFromEdid(data);
    }
    return facts;
}

// Goes by the start of the connector name, case included: "eDP-1" counts as built in, "DP-1" and
// an empty name do not.
bool isBuiltInOutput(std::string_view name)
{
    return name.starts_with("eDP") || name.starts_with("LVDS") || name.starts_with("DSI");
}

// Collects the screen edges reserved by the windows in _NET_CLIENT_LIST. An unreadable list gives
// no struts, and a window without either property adds none.
std::vector<Strut> readStruts(XcbConnection& connection, Size root, Deadline deadline)
{
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    const auto clients = connection.await<xcb_get_property_reply_t>(
        connection.requestProperty(connection.root(), ewmh->_NET_CLIENT_LIST, XCB_ATOM_WINDOW).sequence, deadline);
    const auto windows = propertyItems(clients.value.get()).value_or(std::vector<std::uint32_t>{});
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
    // Both requests for every window go out before the first wait; asking window by window would
    // cost a round trip each.
    for (const xcb_window_t window : windows) {
        cookies.emplace_back(connection.requestProperty(window, ewmh->_NET_WM_STRUT_PARTIAL, XCB_ATOM_CARDINAL),
                             connection.requestProperty(window, ewmh->_NET_WM_STRUT, XCB_ATOM_CARDINAL));
    }
    std::vector<Strut> struts;
    for (const auto& [partialCookie, fullCookie] : cookies) {
        const auto partial = connection.await<xcb_get_property_reply_t>(partialCookie.sequence, deadline);
        // Awaited even when the partial strut is there, since xcb keeps a reply that nobody
        // collects.
        const auto full = connection.await<xcb_get_property_reply_t>(fullCookie.sequence, deadline);
        std::optional<Strut> strut;
        if (const auto items = propertyItems(partial.value.get())) {
            strut = Strut::fromPartial(*items);
        } else if (const auto fullItems = propertyItems(full.value.get())) {
            // The older property holds four widths and no start or end along the edge, so the root
            // size is needed to complete it.
            strut = Strut::fromFull(*fullItems, root.width, root.height);
        }
        if (strut) {
            struts.push_back(*strut);
        }
    }
    return struts;
}

// _NET_WORKAREA holds x, y, width and height for each desktop in turn. Desktop 2 is items 8 to 11,
// so at least 12 items are needed; a shorter list gives no work area. Without a readable current
// desktop, the first one is used.
std::optional<Rect> readWorkArea(XcbConnection& connection, Deadline deadline)
{
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    const auto areaCookie = connection.requestProperty(connection.root(), ewmh->_NET_WORKAREA, XCB_ATOM_CARDINAL);
    const auto desktopCookie =
        connection.requestProperty(connection.root(), ewmh->_NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL);
    const auto area = connection.await<xcb_get_property_reply_t>(areaCookie.sequence, deadline);
    const auto desktop = connection.await<xcb_get_property_reply_t>(desktopCookie.sequence, deadline);
    const auto items = propertyItems(area.value.get());
    const std::size_t index = propertyFirstItem(desktop.value.get()).value_or(0);
    if (!items || items->size() < 4 * (index + 1)) {
        return std::nullopt;
    }
    const auto* rect = items->data() + 4 * index;
    return Rect{double(rect[0]), double(rect[1]), double(rect[2]), double(rect[3])};
}

} // namespace

std::uint32_t displayNumberFromName(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char byte : name) {
        // The cast keeps bytes above 127 positive, so the result does not depend on whether char
        // is signed. The multiplication wraps at 32 bits.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    return hash == 0 ? 1 : hash;
}

namespace {

std::vector<Screen> readScreens(XcbConnection& connection, std::vector<Monitor> monitors, Deadline deadline)
{
    const GlobalSpace space(monitors);
    // Moves the primary to the front and keeps the order of the others: with C primary, A B C D
    // becomes C A B D. Both index calls are evaluated before anything moves.
    std::rotate(monitors.begin(), monitors.begin() + static_cast<std::ptrdiff_t>(primaryMonitorIndex(monitors)),
                monitors.begin() + static_cast<std::ptrdiff_t>(primaryMonitorIndex(monitors)) + 1);
    const Size root = readRootSize(connection, deadline);
    const std::vector<Strut> struts = readStruts(connection, root, deadline);
    const std::optional<Rect> workArea = readWorkArea(connection, deadline);
    std::vector<Screen> screens;
    for (const Monitor& monitor : monitors) {
        Screen entry;
        entry.name = monitor.name;
        entry.connectorName = monitor.name;
        entry.frame = space.screenFrameFromRoot(monitor.root);
        entry.visibleFrame = space.screenFrameFromRoot(
            visibleArea(monitor.root, struts, root.width, root.height, workArea));
        if (monitor.outputs.empty()) {
            entry.displayNumber = displayNumberFromName(monitor.name);
        } else {
            const OutputFacts output = readOutput(connection, monitor.outputs.front(), deadline);
            // The output's id is the number even when reading its facts failed; the name then
            // falls back to the monitor's.
            entry.displayNumber = monitor.outputs.front();
            entry.uuid = output.uuid;
            entry.name = output.productName.value_or(monitor.name);
            // Tests the output's own name, as a RandR monitor may be named differently from its
            // connector.
            entry.builtIn = isBuiltInOutput(output.name);
        }
        screens.push_back(std::move(entry));
    }
    return screens;
}

} // namespace

std::vector<Screen> X11Screens::currentScreens()
{
    XcbConnection& connection = context_->connections->main();
    if (!connection.alive()) {
        return {};
    }
    // One bound for all the reads below, not one for each.
    const Deadline deadline = deadlineAfter(defaultCallBound);
    // Declared before the reference, which may refer to it, so that it lives as long.
    DesktopLook own;
    DesktopLook& look = lookForCall(*context_, own);
    return look.screens([&] { return readScreens(connection, look.monitors(connection, deadline), deadline); });
}

} // namespace corvella::x11
