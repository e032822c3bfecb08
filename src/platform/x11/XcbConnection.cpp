/*
 * Opens an X connection, prepares its atoms, and then waits for replies and events against
 * deadlines. A connection is handed out only after its set-up has succeeded, so its screen and
 * atoms are valid from then on. The waits share one pattern: flush, take what the library already
 * holds, and sleep on the socket only when there is nothing. Events met on the way are kept for
 * nextEvent on the main connection and dropped on a worker's.
 */
#include "platform/x11/XcbConnection.h"

#include <poll.h>

#include <xcb/randr.h>
#include <xcb/xcbext.h>

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace corvella::x11 {

namespace {

// That is 65,536 units of 4 bytes, or 262,144 bytes; the server cuts a longer property off there.
constexpr std::uint32_t maximumPropertyLength = 64 * 1024;  // in 32-bit units

// Rounding up turns 0.3 ms into 1 rather than 0, which would make poll return at once and the
// caller spin until the deadline. The cap keeps the value within int, and waitReadable loops for
// longer waits.
int millisecondsUntil(Deadline deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
        return 0;
    }
    return left > 60'000 ? 60'000 : static_cast<int>(left);
}

// What a failed xcb_connect means for the user, for the display $DISPLAY names.
std::string connectFailure(int error)
{
    const char* variable = std::getenv("DISPLAY");
    const std::string display = variable == nullptr ? "" : variable;
    if (display.empty()) {
        return "no X display: DISPLAY is not set; run Corvella in an X11 session or set DISPLAY (such as :0)";
    }
    const std::string named = "the X display \"" + display + "\"";
    switch (error) {
    case XCB_CONN_ERROR:
        return "cannot connect to " + named
               + ": no X server runs there or it refused the connection; start it, or check DISPLAY and XAUTHORITY";
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "DISPLAY is \"" + display + "\", which names no X display; set it to a display such as :0";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return named + " has no such screen; name one of its screens in DISPLAY (such as :0.0)";
    default:
        return "the connection to " + named + " failed (xcb error " + std::to_string(error)
               + "); check that the X server works";
    }
}

} // namespace

XcbConnection::Attempt XcbConnection::open(Role role)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect does not return null on failure: it returns a connection in an error state,
    // which still has to be released.
    if (const int error = xcb_connection_has_error(connection); error != 0) {
        xcb_disconnect(connection);
        return {nullptr, connectFailure(error)};
    }
    // The object owns the connection from here, so a failed set-up closes it through the
    // destructor.
    std::unique_ptr<XcbConnection> result(new XcbConnection(role, connection, screenNumber));
    if (!result->initialise()) {
        return {nullptr, "the X server stopped answering while Corvella started; check that it still runs"};
    }
    return {std::move(result), {}};
}

XcbConnection::XcbConnection(Role role, xcb_connection_t* connection, int screenNumber)
    : role_(role), connection_(connection), screenNumber_(screenNumber)
{
}

XcbConnection::~XcbConnection()
{
    keptEvents_.clear();
    // An object whose set-up failed is destroyed here too, and its ewmh_ may never have been
    // filled.
    if (ewmhReady_) {
        xcb_ewmh_connection_wipe(&ewmh_);
    }
    xcb_disconnect(connection_);
}

bool XcbConnection::initialise()
{
    // The screen number is an index into the server's list of screens, which can only be walked in
    // order.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int index = 0; screens.rem > 0; xcb_screen_next(&screens), ++index) {
        if (index == screenNumber_) {
            screen_ = screens.data;
            break;
        }
    }
    if (screen_ == nullptr) {
        return false;
    }
    // RandR answers monitor requests only to clients that announced 1.5.
    const xcb_randr_query_version_cookie_t randrVersion = xcb_randr_query_version(connection_, 1, 5);
    // All the requests go out before the first reply is awaited, so the server works on them
    // together instead of costing a round trip for each atom.
    xcb_intern_atom_cookie_t* ewmhCookies = xcb_ewmh_init_atoms(connection_, &ewmh_);
    // Each screen has its own selection: screen 0 gives _XSETTINGS_S0.
    const std::string selection = "_XSETTINGS_S" + std::to_string(screenNumber_);
    const std::array<std::pair<xcb_atom_t*, std::string>, 6> wanted{{
        {&atoms_.wmState, "WM_STATE"},
        {&atoms_.gtkApplicationId, "_GTK_APPLICATION_ID"},
        {&atoms_.windowOpacity, "_NET_WM_WINDOW_OPACITY"},
        {&atoms_.edid, "EDID"},
        {&atoms_.xsettingsSelection, selection},
        {&atoms_.xsettingsSettings, "_XSETTINGS_SETTINGS"},
    }};
    std::array<xcb_intern_atom_cookie_t, wanted.size()> cookies{};
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const std::string& name = wanted[i].second;
        cookies[i] = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data());
    }
    // The answer itself is of no use; it is claimed and freed so that it does not stay queued.
    std::free(xcb_randr_query_version_reply(connection_, randrVersion, nullptr));
    ewmhReady_ = xcb_ewmh_init_atoms_replies(&ewmh_, ewmhCookies, nullptr) != 0;
    bool interned = true;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // Claimed even after an earlier one has failed, so that no reply is left behind.
        XcbPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookies[i], nullptr));
        interned = interned && reply != nullptr;
        *wanted[i].first = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return ewmhReady_ && interned;
}

bool XcbConnection::alive() const { return xcb_connection_has_error(connection_) == 0; }

int XcbConnection::fileDescriptor() const { return xcb_get_file_descriptor(connection_); }

ReplyStatus XcbConnection::awaitRaw(unsigned int sequence, Deadline deadline, void** reply,
                                    xcb_generic_error_t** error)
{
    // A request still in the output buffer would never be answered, and the wait would run to its
    // deadline.
    xcb_flush(connection_);
    for (;;) {
        if (xcb_poll_for_reply(connection_, sequence, reply, error) != 0) {
            // A broken connection also "answers", with neither reply nor error.
            if (*reply == nullptr && *error == nullptr) {
                return ReplyStatus::connectionLost;
            }
            // Covers an error from the server as well; await sees the error and changes the status
            // to errorReply.
            return ReplyStatus::ok;
        }
        if (!alive()) {
            return ReplyStatus::connectionLost;
        }
        if (!waitReadable(deadline)) {
            // The reply may still arrive later; this tells the library to drop it instead of
            // holding it for a caller that has gone.
            xcb_discard_reply(connection_, sequence);
            return ReplyStatus::timedOut;
        }
    }
}

bool XcbConnection::waitReadable(Deadline deadline) const
{
    pollfd descriptor{fileDescriptor(), POLLIN, 0};
    for (;;) {
        // A hang-up or socket error also gives a positive result, so callers go back to the
        // library and check alive().
        const int ready = ::poll(&descriptor, 1, millisecondsUntil(deadline));
        if (ready > 0) {
            return true;
        }
        // Zero before the deadline means that the capped wait ran out: with 150 seconds left, it
        // polls for 60, 60 and 30. A wait interrupted by a signal goes round again with the time
        // worked out afresh.
        if (ready == 0 && Clock::now() >= deadline) {
            return false;
        }
    }
}

xcb_get_property_cookie_t XcbConnection::requestProperty(xcb_window_t window, xcb_atom_t property,
                                                         xcb_atom_t type)
{
    return xcb_get_property(connection_, 0, window, property, type, 0, maximumPropertyLength);
}

bool XcbConnection::waitForEvent(const std::function<bool(const xcb_generic_event_t&)>& matches,
                                 Deadline deadline)
{
    xcb_flush(connection_);
    for (;;) {
        // The queue is emptied before sleeping, because events the library has already read no
        // longer make the socket readable.
        while (EventPointer event{xcb_poll_for_event(connection_)}) {
            // Tested before the event is moved into the kept list, which leaves the pointer null.
            const bool found = matches(*event);
            if (role_ == Role::main) {
                keptEvents_.push_back(std::move(event));
            }
            if (found) {
                return true;
            }
        }
        if (!alive() || !waitReadable(deadline)) {
            return false;
        }
    }
}

EventPointer XcbConnection::nextEvent()
{
    // Kept events were read earlier than anything still in the library's queue, so serving them
    // first preserves the server's order.
    if (!keptEvents_.empty()) {
        EventPointer event = std::move(keptEvents_.front());
        keptEvents_.pop_front();
        return event;
    }
    return EventPointer{xcb_poll_for_event(connection_)};
}

void XcbConnection::setAsideEarlierEvents(Deadline deadline)
{
    // Events come in order with replies: the reply follows every earlier event.
    await<xcb_get_input_focus_reply_t>(xcb_get_input_focus(connection_).sequence, deadline);
    // Looks only at what the library has already read. Once the reply above has come, that
    // includes every event sent before it.
    while (EventPointer event{xcb_poll_for_queued_event(connection_)}) {
        if (role_ == Role::main) {
            keptEvents_.push_back(std::move(event));
        }
    }
}

std::uint32_t XcbConnection::clientEventMask() const
{
    if (role_ == Role::main) {
        return XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    }
    return XCB_EVENT_MASK_STRUCTURE_NOTIFY;
}

void XcbConnection::watchWindow(xcb_window_t window)
{
    // Setting the mask replaces this connection's whole selection on the window, but leaves those
    // of other connections alone. The request is only queued here and goes out with a later flush.
    const std::uint32_t mask = clientEventMask();
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
}

void XcbConnection::unwatchWindow(xcb_window_t window)
{
    // The main connection keeps watching: its events feed the notifications.
    if (role_ == Role::main) {
        return;
    }
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &none);
}

} // namespace corvella::x11
