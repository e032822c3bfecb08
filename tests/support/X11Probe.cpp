#include "X11Probe.h"

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <xcb/xcb_icccm.h>

namespace corvella::x11::testing {

X11Probe::X11Probe()
{
    connection_ = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, and the destructor does not run when a
    // constructor throws, so it is released here.
    if (xcb_connection_has_error(connection_) != 0) {
        xcb_disconnect(connection_);
        throw std::runtime_error("the probe cannot connect");
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

X11Probe::~X11Probe() { xcb_disconnect(connection_); }

xcb_atom_t X11Probe::atom(const std::string& name)
{
    // The 0 lets the server create an unknown name, so XCB_ATOM_NONE means the request failed, not
    // that the atom was new.
    Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<std::uint32_t> X11Probe::items(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, 4096), nullptr));
    // A property that does not exist has format 0. One of another type comes back with no value,
    // so it also ends as an empty list.
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

std::vector<xcb_window_t> X11Probe::clientList() { return items(root_, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW); }

std::vector<xcb_window_t> X11Probe::stacking()
{
    return items(root_, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
}

std::optional<xcb_window_t> X11Probe::activeWindow()
{
    const auto values = items(root_, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (values.empty()) {
        return std::nullopt;
    }
    // A window manager that stores None here yields XCB_WINDOW_NONE, which differs from no value
    // at all.
    return values.front();
}

bool X11Probe::windowManagerRuns()
{
    const auto check = items(root_, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    // The root property can outlive the window manager that set it, so the window it names must
    // exist and name itself.
    return !check.empty() && items(check.front(), atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW) == check;
}

std::optional<std::uint32_t> X11Probe::cardinal(xcb_window_t window, const std::string& property)
{
    const auto values = items(window, atom(property), XCB_ATOM_CARDINAL);
    if (values.empty()) {
        return std::nullopt;
    }
    return values.front();
}

std::vector<xcb_atom_t> X11Probe::atoms(xcb_window_t window, const std::string& property)
{
    return items(window, atom(property), XCB_ATOM_ATOM);
}

bool X11Probe::hasProperty(xcb_window_t window, const std::string& property)
{
    // Length 0 asks for no data; the type alone tells, being None when the property does not
    // exist.
    Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
        nullptr));
    return reply && reply->type != XCB_ATOM_NONE;
}

bool X11Probe::selectionOwned(const std::string& selection)
{
    Owned<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, atom(selection)), nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

xcb_window_t X11Probe::parent(xcb_window_t window)
{
    Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
    return tree ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
}

bool X11Probe::overrideRedirect(xcb_window_t window)
{
    Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return attributes && attributes->override_redirect != 0;
}

std::vector<xcb_window_t> X11Probe::viewableWindows()
{
    std::vector<xcb_window_t> found;
    collectViewable(root_, found);
    return found;
}

void X11Probe::collectViewable(xcb_window_t parent, std::vector<xcb_window_t>& found)
{
    Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
    if (!tree) {
        return;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const std::vector<xcb_window_t> windows(children, children + xcb_query_tree_children_length(tree.get()));
    for (const xcb_window_t window : windows) {
        Owned<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        // An unmapped window hides its descendants, so they need no visit. Parents come before
        // their children, and siblings from bottom to top.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
            found.push_back(window);
            collectViewable(window, found);
        }
    }
}

Rect X11Probe::frame(xcb_window_t window)
{
    Owned<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    if (!origin || !geometry) {
        throw std::runtime_error("the window is gone");
    }
    // The extents are left, right, top, bottom. A client area of 400 x 300 at (105, 130) with
    // extents 5, 5, 30, 5 gives a frame at (100, 100) of 410 x 335.
    auto extents = items(window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    // Missing extents become 0, so the frame of a window without them is its client area.
    extents.resize(4);
    return Rect{double(origin->dst_x) - extents[0], double(origin->dst_y) - extents[2],
                double(geometry->width) + extents[0] + extents[1], double(geometry->height) + extents[2] + extents[3]};
}

Size X11Probe::sizeIncrements(xcb_window_t window)
{
    xcb_size_hints_t hints{};
    if (xcb_icccm_get_wm_normal_hints_reply(connection_, xcb_icccm_get_wm_normal_hints(connection_, window), &hints,
                                            nullptr) == 0 ||
        (hints.flags & XCB_ICCCM_SIZE_HINT_P_RESIZE_INC) == 0) {
        return Size{1, 1};
    }
    return Size{double(std::max(hints.width_inc, 1)), double(std::max(hints.height_inc, 1))};
}

std::optional<Rect> X11Probe::workArea()
{
    const auto areas = items(root_, atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    const std::size_t desktop = cardinal(root_, "_NET_CURRENT_DESKTOP").value_or(0);
    // Each desktop has four values: desktop 1 uses items 4 to 7 and needs at least 8 in the list.
    // An absent desktop number counts as desktop 0.
    if (areas.size() < 4 * (desktop + 1)) {
        return std::nullopt;
    }
    const auto* area = &areas[4 * desktop];
    return Rect{double(area[0]), double(area[1]), double(area[2]), double(area[3])};
}

bool X11Probe::grabKey(xcb_keycode_t keycode, std::uint16_t modifiers)
{
    // The checked request waits for the server's verdict; an error comes, for example, when
    // another client already grabs the same combination. On success the grab stays with this
    // connection.
    Owned<xcb_generic_error_t> error(xcb_request_check(
        connection_, xcb_grab_key_checked(connection_, 0, root_, modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                          XCB_GRAB_MODE_ASYNC)));
    return !error;
}

void X11Probe::sendToWindowManager(xcb_window_t window, xcb_atom_t type, const std::vector<std::uint32_t>& data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    // The event holds five values, so data must not be longer; those not given stay 0.
    std::copy(data.begin(), data.end(), message.data.data32);
    // With these masks the message reaches the window manager, which redirects the root's
    // children, and also clients that watch them. It may stay in the output buffer, so callers
    // must sync or flush.
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

void X11Probe::changeState(xcb_window_t window, bool add, const std::string& state)
{
    // 1 adds and 0 removes; the third value would name a second state, and the last is the source
    // indication of a pager.
    sendToWindowManager(window, atom("_NET_WM_STATE"), {add ? 1u : 0u, atom(state), 0, 2});
    sync();
}

xcb_window_t X11Probe::openWindow(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height)
{
    const xcb_window_t window = xcb_generate_id(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, x, y, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(connection_, window);
    sync();
    return window;
}

xcb_window_t X11Probe::openFilledWindow(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                                        std::uint32_t rgb)
{
    const xcb_window_t window = xcb_generate_id(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    // Values follow the order of the mask bits: background first, then override-redirect, which
    // keeps the window manager from placing or framing the window.
    const std::uint32_t values[] = {rgb, 1};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, x, y, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                      values);
    xcb_map_window(connection_, window);
    sync();
    return window;
}

std::uint32_t X11Probe::screenPixel(int x, int y) { return screenPixels(Rect{double(x), double(y), 1, 1}).front(); }

std::vector<std::uint32_t> X11Probe::screenPixels(const Rect& area)
{
    const auto width = static_cast<std::uint16_t>(area.width);
    const auto height = static_cast<std::uint16_t>(area.height);
    const Owned<xcb_get_image_reply_t> image(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(area.x),
                      static_cast<std::int16_t>(area.y), width, height, ~0u),
        nullptr));
    const std::size_t count = std::size_t(width) * height;
    if (!image || count == 0 || std::size_t(xcb_get_image_data_length(image.get())) < 4 * count) {
        throw std::runtime_error("the probe cannot read the screen");
    }
    // Rows of 32-bit pixels on the 24-bit screen, with no padding.
    std::vector<std::uint32_t> pixels(count);
    std::memcpy(pixels.data(), xcb_get_image_data(image.get()), 4 * count);
    for (std::uint32_t& pixel : pixels) {
        pixel &= 0xFFFFFFu;
    }
    return pixels;
}

void X11Probe::closeWindow(xcb_window_t window)
{
    xcb_destroy_window(connection_, window);
    sync();
}

void X11Probe::rewriteWorkArea()
{
    const xcb_atom_t workArea = atom("_NET_WORKAREA");
    const auto values = items(root_, workArea, XCB_ATOM_CARDINAL);
    // The server reports a property change even when the new value equals the old.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, workArea, XCB_ATOM_CARDINAL, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
    sync();
}

void X11Probe::sync()
{
    // Any request with a reply would do: the server handles a connection's requests in order, so
    // the earlier ones are processed once this answer is in. The answer itself is discarded.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

bool X11Probe::awaitWindowManager(const std::function<void(const xcb_generic_event_t&)>& onEvent,
                                  std::chrono::milliseconds timeout)
{
    const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
    // One marker window serves all calls. It is never mapped, so the window manager does not
    // manage it, and it reports property changes to this connection.
    if (marker_ == XCB_WINDOW_NONE) {
        marker_ = xcb_generate_id(connection_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const std::uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, marker_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &propertyChanges);
    }
    // A round trip first, so that the request follows whatever reached the
    // server before this call.
    sync();
    // The window manager answers by setting _NET_FRAME_EXTENTS on the marker; since it takes its
    // events in order, that answer follows its work on earlier ones.
    sendToWindowManager(marker_, atom("_NET_REQUEST_FRAME_EXTENTS"), {});
    xcb_flush(connection_);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The queue is drained before polling: events already read from the socket no longer make
        // the descriptor readable, and the wait would miss them.
        while (Owned<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
            const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && property.window == marker_ &&
                property.atom == extents) {
                return true;
            }
            if (onEvent) {
                onEvent(*event);
            }
        }
        // Rounded up, so 0.4 ms left waits 1 ms instead of counting as expired.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(connection_) != 0) {
            return false;
        }
        pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left));
    }
}

} // namespace corvella::x11::testing
