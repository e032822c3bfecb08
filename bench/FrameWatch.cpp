/*
 * Turns X events into timestamps and rectangles on a background thread, which callers on other
 * threads read as copies under one mutex. The constructor selects the events and starts the
 * thread; track() then decides which frames count, and handle() compares each configure event with
 * the rectangle stored for its window. Presses and mappings are recorded whatever is tracked. A
 * timed run calls clearTimes() before the action and waitForQuiet() after it, then reads the
 * times.
 */
#include "FrameWatch.h"

#include <poll.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <xcb/xinput.h>

namespace corvella::bench {

namespace {

// Short, because events that another thread's reply wait has read into the
// connection's queue wake no poll.
constexpr int pollMilliseconds = 2;

// The request sends the mask words straight after the header, so `bits` has to follow it directly
// in memory.
struct RawPressMask {
    xcb_input_event_mask_t header;
    std::uint32_t bits;
};

// X reports a window's size without its border but its position at the border's outer corner, so
// only the size grows: width 640 with border 1 gives 642.
Rect outerRect(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t border)
{
    return Rect{static_cast<double>(x), static_cast<double>(y), static_cast<double>(width + 2 * border),
                static_cast<double>(height + 2 * border)};
}

} // namespace

FrameWatch::FrameWatch()
{
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) {
        // A failed connection still has to be released, and the destructor does not run when the
        // constructor throws.
        xcb_disconnect(connection_);
        throw std::runtime_error("the frame watch cannot reach the X server");
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const std::uint32_t structureChanges = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &structureChanges);
    try {
        selectRawPresses();
    } catch (...) {
        xcb_disconnect(connection_);
        throw;
    }
    // Requests sit in xcb's output buffer until flushed, and the event loop never flushes, so
    // without this the selections might not reach the server.
    xcb_flush(connection_);
    thread_ = std::thread([this] { run(); });
}

FrameWatch::~FrameWatch()
{
    // The thread uses the connection until it is joined, so disconnecting comes last. The loop
    // sees the flag after at most about one poll timeout.
    stopping_ = true;
    thread_.join();
    xcb_disconnect(connection_);
}

void FrameWatch::selectRawPresses()
{
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection_, &xcb_input_id);
    if (input == nullptr || !input->present) {
        throw std::runtime_error("the X server has no XInput extension");
    }
    // The server assigns this number at run time; handle() needs it to tell XInput's generic
    // events from those of other extensions.
    inputOpcode_ = input->major_opcode;
    // Raw events reach root listeners whatever grabs are active from 2.1 on.
    std::unique_ptr<xcb_input_xi_query_version_reply_t, decltype(&std::free)> version(
        xcb_input_xi_query_version_reply(connection_, xcb_input_xi_query_version(connection_, 2, 2), nullptr),
        &std::free);
    // Version 2.0 is refused, 2.1 and 2.2 pass.
    if (!version || version->major_version < 2 || (version->major_version == 2 && version->minor_version < 1)) {
        throw std::runtime_error("the X server has no XInput 2.1");
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const RawPressMask mask{{XCB_INPUT_DEVICE_ALL, 1},
                            XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
    xcb_input_xi_select_events(connection_, root, 1, &mask.header);
}

void FrameWatch::track(const std::vector<xcb_window_t>& frames)
{
    // Built aside without the lock, so the round trips do not hold up the event thread and a
    // missing frame leaves the earlier set untouched.
    std::map<xcb_window_t, Rect> geometry;
    for (const xcb_window_t frame : frames) {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, frame), nullptr), &std::free);
        if (!reply) {
            throw std::runtime_error("a frame to watch is gone");
        }
        geometry[frame] = outerRect(reply->x, reply->y, reply->width, reply->height, reply->border_width);
    }
    // Both members change under one lock, so every window in `order_` has an entry in `geometry_`
    // and the lookup in frames() cannot fail.
    const std::lock_guard lock(mutex_);
    order_ = frames;
    geometry_ = std::move(geometry);
}

void FrameWatch::clearTimes()
{
    const std::lock_guard lock(mutex_);
    lastChange_.reset();
    lastKeyPress_.reset();
    lastButtonPress_.reset();
    mappings_.clear();
}

std::optional<FrameWatch::Clock::time_point> FrameWatch::lastChange() const
{
    const std::lock_guard lock(mutex_);
    return lastChange_;
}

std::optional<FrameWatch::Clock::time_point> FrameWatch::lastKeyPress() const
{
    const std::lock_guard lock(mutex_);
    return lastKeyPress_;
}

std::optional<FrameWatch::Clock::time_point> FrameWatch::lastButtonPress() const
{
    const std::lock_guard lock(mutex_);
    return lastButtonPress_;
}

std::vector<FrameWatch::Mapping> FrameWatch::mappings() const
{
    const std::lock_guard lock(mutex_);
    return mappings_;
}

std::vector<Rect> FrameWatch::frames() const
{
    const std::lock_guard lock(mutex_);
    std::vector<Rect> rectangles;
    for (const xcb_window_t frame : order_) {
        rectangles.push_back(geometry_.at(frame));
    }
    return rectangles;
}

bool FrameWatch::waitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) const
{
    const auto start = Clock::now();
    for (;;) {
        const auto now = Clock::now();
        const auto changed = lastChange();
        // Quiet counts from the call at the earliest, which gives a change still on its way time
        // to arrive. With `quiet` at 500 ms and a last change 300 ms into the wait, this returns
        // true after about 800 ms.
        const auto quietSince = changed && *changed > start ? *changed : start;
        if (now - quietSince >= quiet) {
            return true;
        }
        if (now - start >= timeout) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void FrameWatch::run()
{
    const int descriptor = xcb_get_file_descriptor(connection_);
    while (!stopping_ && !xcb_connection_has_error(connection_)) {
        pollfd readable{descriptor, POLLIN, 0};
        ::poll(&readable, 1, pollMilliseconds);
        // Taken once per wake-up, before the queue is drained, so events handled together share
        // one time.
        const auto received = Clock::now();
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            handle(*event, received);
            std::free(event);
        }
    }
}

void FrameWatch::handle(const xcb_generic_event_t& event, Clock::time_point received)
{
    // The top bit only marks events sent by another client: 150 becomes 22, a plain
    // ConfigureNotify.
    const auto type = event.response_type & 0x7F;
    if (type == XCB_GE_GENERIC) {
        const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
        if (generic.extension != inputOpcode_) {
            return;
        }
        const std::lock_guard lock(mutex_);
        if (generic.event_type == XCB_INPUT_RAW_KEY_PRESS) {
            lastKeyPress_ = received;
        } else if (generic.event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
            lastButtonPress_ = received;
        }
        return;
    }
    if (type == XCB_MAP_NOTIFY) {
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        const std::lock_guard lock(mutex_);
        mappings_.push_back({map.window, received});
        return;
    }
    // Errors from unchecked requests also arrive here, as type 0, and are dropped.
    if (type != XCB_CONFIGURE_NOTIFY) {
        return;
    }
    const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
    const Rect rect = outerRect(configure.x, configure.y, configure.width, configure.height, configure.border_width);
    const std::lock_guard lock(mutex_);
    const auto tracked = geometry_.find(configure.window);
    // Restacking sends the same notification with the same geometry.
    if (tracked != geometry_.end() && tracked->second != rect) {
        // Later events compare against this new rectangle, so moving away and back counts as two
        // changes.
        tracked->second = rect;
        lastChange_ = received;
    }
}

} // namespace corvella::bench
