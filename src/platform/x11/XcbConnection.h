#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

// One connection to the X server, used by one thread only. Every reply is
// awaited against a deadline, so that a stuck server or a dead window never
// blocks a caller past its messaging time-out.

namespace corvella::x11 {

using Clock = std::chrono::steady_clock;
using Deadline = Clock::time_point;

// The bound of calls that have no messaging time-out of their own.
inline constexpr std::chrono::seconds defaultCallBound{6};

inline Deadline deadlineAfter(Clock::duration bound) { return Clock::now() + bound; }

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};

template <typename T>
using XcbPointer = std::unique_ptr<T, FreeDeleter>;

using EventPointer = XcbPointer<xcb_generic_event_t>;

enum class ReplyStatus {
    ok,
    errorReply,      // the server answered with an error (a window that is gone)
    timedOut,        // no answer before the deadline
    connectionLost,  // the connection is broken
};

// Keeps the first failure of a group of requests that makes the whole
// group unusable (a time-out or a lost connection); error replies are the
// caller's to judge one by one. Every request of a group is still awaited, so
// that no reply is left unclaimed.
inline void noteFailure(ReplyStatus& group, ReplyStatus status)
{
    if (group == ReplyStatus::ok && (status == ReplyStatus::timedOut || status == ReplyStatus::connectionLost)) {
        group = status;
    }
}

template <typename T>
struct Reply {
    ReplyStatus status = ReplyStatus::connectionLost;
    XcbPointer<T> value;
    std::uint8_t errorCode = 0;

    explicit operator bool() const { return value != nullptr; }
    T* operator->() const { return value.get(); }
};

// Atoms the EWMH helper does not intern.
struct ExtraAtoms {
    xcb_atom_t wmState = XCB_ATOM_NONE;
    xcb_atom_t gtkApplicationId = XCB_ATOM_NONE;
    xcb_atom_t windowOpacity = XCB_ATOM_NONE;
    xcb_atom_t edid = XCB_ATOM_NONE;
    xcb_atom_t xsettingsSelection = XCB_ATOM_NONE;
    xcb_atom_t xsettingsSettings = XCB_ATOM_NONE;
};

class XcbConnection {
public:
    // The main connection keeps every event it reads for the event source;
    // a worker's connection reads events only while it waits for one.
    enum class Role { main, worker };

    // A connection to $DISPLAY, or why there is none: one line that says what
    // is wrong and what to do about it.
    struct Attempt {
        std::unique_ptr<XcbConnection> connection;
        std::string failure;  // set exactly when there is no connection
    };

    static Attempt open(Role role);
    ~XcbConnection();

    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    xcb_connection_t* raw() const { return connection_; }
    xcb_ewmh_connection_t* ewmh() { return &ewmh_; }
    int screenNumber() const { return screenNumber_; }
    xcb_screen_t* screen() const { return screen_; }
    xcb_window_t root() const { return screen_->root; }
    const ExtraAtoms& atoms() const { return atoms_; }
    bool alive() const;
    int fileDescriptor() const;

    // Awaits the reply of the request with that sequence number.
    template <typename T>
    Reply<T> await(unsigned int sequence, Deadline deadline)
    {
        void* raw = nullptr;
        xcb_generic_error_t* error = nullptr;
        Reply<T> result;
        result.status = awaitRaw(sequence, deadline, &raw, &error);
        result.value.reset(static_cast<T*>(raw));
        if (error != nullptr) {
            result.status = ReplyStatus::errorReply;
            result.errorCode = error->error_code;
            std::free(error);
        }
        return result;
    }

    // A property of a window, up to 256 KiB of it.
    xcb_get_property_cookie_t requestProperty(xcb_window_t window, xcb_atom_t property,
                                              xcb_atom_t type = XCB_GET_PROPERTY_TYPE_ANY);

    // Reads events until one satisfies `matches` or the deadline passes;
    // true when one did. The main connection keeps every event it reads, the
    // matching one included, for the event source.
    bool waitForEvent(const std::function<bool(const xcb_generic_event_t&)>& matches, Deadline deadline);
    // The next event, kept ones first; null when none has arrived.
    EventPointer nextEvent();
    // Makes a round trip, then takes every event the server sent before it out
    // of the way of later waits: a worker's connection forgets them, the main
    // connection keeps them for the event source.
    void setAsideEarlierEvents(Deadline deadline);

    // Selects the events of a client window this connection needs while it
    // writes to it; the main connection keeps them selected for good, for the
    // window notifications.
    void watchWindow(xcb_window_t window);
    void unwatchWindow(xcb_window_t window);

private:
    std::uint32_t clientEventMask() const;
    XcbConnection(Role role, xcb_connection_t* connection, int screenNumber);
    bool initialise();
    ReplyStatus awaitRaw(unsigned int sequence, Deadline deadline, void** reply, xcb_generic_error_t** error);
    bool waitReadable(Deadline deadline) const;
    xcb_atom_t intern(const std::string& name);

    Role role_;
    xcb_connection_t* connection_;
    int screenNumber_;
    xcb_screen_t* screen_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    bool ewmhReady_ = false;
    ExtraAtoms atoms_;
    std::deque<EventPointer> keptEvents_;
};

} // namespace corvella::x11
