/*
 * Gathers geometry, properties and process ids for a group of windows by sending all the requests
 * before waiting for a reply, so the waits overlap instead of adding up. The cookies are kept in
 * the order of the windows and matched to them by index when collected. A window that has gone
 * costs only its own entry, while a batch status other than ok empties every entry. The facts then
 * answer questions about frame, desktop and allowed actions without asking the server again.
 */
#include "platform/x11/WindowFacts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/x11/WindowPids.h"
#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

namespace {

constexpr std::uint32_t allDesktops = 0xFFFFFFFF;

// Geometry gives a position relative to the parent, which is often the window manager's frame, so
// the root position needs a request of its own.
FactCookies requestFacts(XcbConnection& connection, xcb_window_t window)
{
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    // The cookies are filled in by position and must follow the field order of FactCookies;
    // swapping two property requests would still compile.
    return FactCookies{
        xcb_get_geometry(connection.raw(), window),
        xcb_translate_coordinates(connection.raw(), window, connection.root(), 0, 0),
        connection.requestProperty(window, ewmh->_NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM),
        connection.requestProperty(window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW),
        connection.requestProperty(window, ewmh->_NET_WM_STATE, XCB_ATOM_ATOM),
        connection.requestProperty(window, ewmh->_NET_WM_DESKTOP, XCB_ATOM_CARDINAL),
        connection.requestProperty(window, ewmh->_NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL),
        connection.requestProperty(window, ewmh->_NET_WM_ALLOWED_ACTIONS, XCB_ATOM_ATOM),
        connection.requestProperty(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS),
        connection.requestProperty(window, connection.atoms().windowOpacity, XCB_ATOM_CARDINAL),
    };
}

// Flags are only ever switched on here, so the order of the states does not matter, and one
// maximised direction is enough.
void applyStates(const xcb_ewmh_connection_t& ewmh, std::span<const std::uint32_t> states, WindowFacts& facts)
{
    for (const xcb_atom_t state : states) {
        facts.hidden = facts.hidden || state == ewmh._NET_WM_STATE_HIDDEN;
        facts.fullScreen = facts.fullScreen || state == ewmh._NET_WM_STATE_FULLSCREEN;
        facts.keptAbove = facts.keptAbove || state == ewmh._NET_WM_STATE_ABOVE;
        facts.maximised = facts.maximised || state == ewmh._NET_WM_STATE_MAXIMIZED_VERT ||
                          state == ewmh._NET_WM_STATE_MAXIMIZED_HORZ;
    }
}

FrameExtents frameExtents(const xcb_get_property_reply_t* reply)
{
    const auto items = propertyItems(reply);
    // An absent or short property counts as no decorations. The four items come in the order of
    // the struct: left, right, top, bottom.
    if (!items || items->size() < 4) {
        return {};
    }
    return FrameExtents{double((*items)[0]), double((*items)[1]), double((*items)[2]), double((*items)[3])};
}

// Collects the replies of one window; none when the window is gone.
class FactCollector {
public:
    FactCollector(XcbConnection& connection, Deadline deadline, ReplyStatus& status)
        : connection_(connection), deadline_(deadline), status_(status)
    {
    }

    std::optional<WindowFacts> collect(xcb_window_t window, const FactCookies& cookies)
    {
        // All ten replies are taken before the first return, even for a window that has gone,
        // because XCB holds on to a reply until it is fetched or discarded.
        const auto geometry = await<xcb_get_geometry_reply_t>(cookies.geometry.sequence);
        const auto origin = await<xcb_translate_coordinates_reply_t>(cookies.origin.sequence);
        const auto type = property(cookies.type);
        const auto transientFor = property(cookies.transientFor);
        const auto state = property(cookies.state);
        const auto desktop = property(cookies.desktop);
        const auto extents = property(cookies.extents);
        const auto allowedActions = property(cookies.allowedActions);
        const auto normalHints = property(cookies.normalHints);
        const auto opacity = property(cookies.opacity);
        // These two requests succeed for any living window, so a missing reply means there are no
        // facts to give. A missing property, by contrast, just leaves its default.
        if (!geometry || !origin) {
            return std::nullopt;
        }
        const xcb_ewmh_connection_t& ewmh = *connection_.ewmh();
        WindowFacts facts;
        facts.window = window;
        // An absent type list becomes an empty one, which leaves the choice to the transient hint.
        const auto types = propertyItems(type.value.get()).value_or(std::vector<std::uint32_t>{});
        facts.kind = windowKind(ewmh, types, propertyFirstItem(transientFor.value.get()).value_or(0) != 0);
        applyStates(ewmh, propertyItems(state.value.get()).value_or(std::vector<std::uint32_t>{}), facts);
        facts.desktop = propertyFirstItem(desktop.value.get());
        facts.borderWidth = geometry->border_width;
        // The translated origin lies inside the border and the geometry leaves the border out.
        // With a border of 2, an origin of (102, 52) and a size of 300 x 200 give a client of
        // (100, 50), 304 x 204.
        facts.client = Rect{double(origin->dst_x) - facts.borderWidth, double(origin->dst_y) - facts.borderWidth,
                            double(geometry->width) + 2 * facts.borderWidth,
                            double(geometry->height) + 2 * facts.borderWidth};
        facts.extents = frameExtents(extents.value.get());
        // An absent list must stay distinct from an empty one: allows() permits everything for the
        // first and nothing for the second.
        if (const auto actions = propertyItems(allowedActions.value.get())) {
            facts.allowedActions = std::vector<xcb_atom_t>(actions->begin(), actions->end());
        }
        xcb_size_hints_t hints{};
        if (normalHints && xcb_icccm_get_wm_size_hints_from_reply(&hints, normalHints.value.get()) != 0) {
            facts.sizeHints = hints;
        }
        if (const auto value = propertyFirstItem(opacity.value.get())) {
            // Scales the full 32-bit range to 0 to 1, so 0x7FFFFFFF comes out at about 0.5.
            facts.opacity = double(*value) / double(0xFFFFFFFFu);
        }
        return facts;
    }

private:
    template <typename T>
    Reply<T> await(unsigned int sequence)
    {
        // Every reply passes through here, so no failure escapes the shared status.
        Reply<T> reply = connection_.await<T>(sequence, deadline_);
        noteFailure(status_, reply.status);
        return reply;
    }

    Reply<xcb_get_property_reply_t> property(xcb_get_property_cookie_t cookie)
    {
        return await<xcb_get_property_reply_t>(cookie.sequence);
    }

    XcbConnection& connection_;
    Deadline deadline_;
    // Refers to the caller's status, which gathers failures across all windows and must outlive
    // the collector.
    ReplyStatus& status_;
};

} // namespace

// A client of (100, 50), 304 x 204, with extents of 4 left, 4 right, 24 top and 4 bottom gives
// (96, 26), 312 x 232.
Rect WindowFacts::frame() const
{
    return Rect{client.x - extents.left, client.y - extents.top, client.width + extents.left + extents.right,
                client.height + extents.top + extents.bottom};
}

// The border counts on both sides because this is measured against the size without it: 300 x 200
// inside a 312 x 232 frame gives 12 x 32.
Size WindowFacts::decoration() const
{
    return Size{extents.left + extents.right + 2 * borderWidth, extents.top + extents.bottom + 2 * borderWidth};
}

bool WindowFacts::onDesktop(std::optional<std::uint32_t> currentDesktop) const
{
    // When either desktop is unknown, the window counts as being on the current one.
    if (!desktop || *desktop == allDesktops || !currentDesktop) {
        return true;
    }
    return *desktop == *currentDesktop;
}

bool WindowFacts::allows(xcb_atom_t action) const
{
    return !allowedActions || std::find(allowedActions->begin(), allowedActions->end(), action) != allowedActions->end();
}

WindowKind windowKind(const xcb_ewmh_connection_t& ewmh, std::span<const xcb_atom_t> types, bool transient)
{
    // Atoms are numbered by the server at run time, so the table is built from the connection's
    // values and cannot be a compile-time constant.
    const std::array<std::pair<xcb_atom_t, WindowKind>, 14> known{{
        {ewmh._NET_WM_WINDOW_TYPE_NORMAL, WindowKind::normal},
        {ewmh._NET_WM_WINDOW_TYPE_DIALOG, WindowKind::dialog},
        {ewmh._NET_WM_WINDOW_TYPE_UTILITY, WindowKind::utility},
        {ewmh._NET_WM_WINDOW_TYPE_TOOLBAR, WindowKind::toolbar},
        {ewmh._NET_WM_WINDOW_TYPE_MENU, WindowKind::menu},
        {ewmh._NET_WM_WINDOW_TYPE_DROPDOWN_MENU, WindowKind::menu},
        {ewmh._NET_WM_WINDOW_TYPE_POPUP_MENU, WindowKind::menu},
        {ewmh._NET_WM_WINDOW_TYPE_COMBO, WindowKind::menu},
        {ewmh._NET_WM_WINDOW_TYPE_DOCK, WindowKind::dock},
        {ewmh._NET_WM_WINDOW_TYPE_SPLASH, WindowKind::splash},
        {ewmh._NET_WM_WINDOW_TYPE_NOTIFICATION, WindowKind::notification},
        {ewmh._NET_WM_WINDOW_TYPE_TOOLTIP, WindowKind::notification},
        {ewmh._NET_WM_WINDOW_TYPE_DESKTOP, WindowKind::desktop},
        {ewmh._NET_WM_WINDOW_TYPE_DND, WindowKind::other},
    }};
    // The window's own list is the outer loop, so the client's order of preference decides and not
    // the order of the table. Types not in the table are passed over.
    for (const xcb_atom_t type : types) {
        for (const auto& [atom, kind] : known) {
            if (type == atom) {
                return kind;
            }
        }
    }
    return transient ? WindowKind::dialog : WindowKind::normal;
}

WindowFactsBatch readWindowFacts(XcbConnection& connection, std::span<const xcb_window_t> windows, Deadline deadline)
{
    return collectWindowFacts(connection, requestWindowFacts(connection, windows), deadline);
}

WindowFactsRequest requestWindowFacts(XcbConnection& connection, std::span<const xcb_window_t> windows)
{
    WindowFactsRequest request;
    request.windows.assign(windows.begin(), windows.end());
    for (const xcb_window_t window : windows) {
        request.cookies.push_back(requestFacts(connection, window));
    }
    request.pids = requestWindowPids(connection, windows);
    return request;
}

WindowFactsBatch collectWindowFacts(XcbConnection& connection, const WindowFactsRequest& request, Deadline deadline)
{
    // The process ids were asked for last but are collected first, which works because XCB finds
    // replies by sequence number. Their status is the starting point for the batch.
    const WindowPids pids = collectWindowPids(connection, request.pids, deadline);
    WindowFactsBatch batch;
    batch.status = pids.status;
    FactCollector collector(connection, deadline, batch.status);
    for (std::size_t i = 0; i < request.windows.size(); ++i) {
        batch.windows.push_back(collector.collect(request.windows[i], request.cookies[i]));
        if (batch.windows.back()) {
            batch.windows.back()->pid = pids.pids[i];
        }
    }
    // After such a failure, a property that was not received would look like an absent one, so
    // partial facts are thrown away. The list keeps its length, and callers can still index it by
    // window.
    if (batch.status != ReplyStatus::ok) {
        batch.windows.assign(request.windows.size(), std::nullopt);
    }
    return batch;
}

} // namespace corvella::x11
