/*
 * Tells observers when the left or right button is pressed outside this process's windows. The
 * constructor selects raw button presses on the root window and joins the router; consume filters
 * what the router passes on, and pointerOverOwnWindow asks the server what lies under the pointer
 * before the observers are called. Without XInput 2 the object still works as an observer list,
 * but nothing is delivered.
 */
#include "platform/x11/X11OutsidePressMonitor.h"

#include <array>
#include <utility>

#include <xcb/xinput.h>

#include "platform/x11/WindowPids.h"
#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

namespace {

constexpr std::uint32_t leftButton = 1;
constexpr std::uint32_t rightButton = 3;
// Frames of reparenting window managers nest clients a few levels deep.
constexpr int deepestNesting = 8;

bool hasWmState(XcbConnection& connection, xcb_window_t window, Deadline deadline)
{
    const auto reply = connection.await<xcb_get_property_reply_t>(
        connection.requestProperty(window, connection.atoms().wmState).sequence, deadline);
    return propertyPresent(reply.value.get());
}

// The direct child of the window that holds the pointer. A failed reply looks the same as no
// child, and either ends the descent below.
xcb_window_t childUnderPointer(XcbConnection& connection, xcb_window_t window, Deadline deadline)
{
    const auto pointer =
        connection.await<xcb_query_pointer_reply_t>(xcb_query_pointer(connection.raw(), window).sequence, deadline);
    return pointer ? pointer->child : xcb_window_t{XCB_WINDOW_NONE};
}

} // namespace

X11OutsidePressMonitor::X11OutsidePressMonitor(std::shared_ptr<X11Context> context) : context_(std::move(context))
{
    XcbConnection& connection = context_->connections->main();
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection.raw(), &xcb_input_id);
    if (input != nullptr && input->present != 0) {
        // The server sends XInput 2 events only to clients that announced it.
        const auto version = connection.await<xcb_input_xi_query_version_reply_t>(
            xcb_input_xi_query_version(connection.raw(), 2, 2).sequence, deadlineAfter(defaultCallBound));
        if (version && version->major_version >= 2) {
            // Set only once version 2 is agreed. Extension opcodes start at 128, so the initial 0
            // can stand for "no XInput 2" in consume.
            inputOpcode_ = input->major_opcode;
            // The request expects the mask words directly behind the header; the 1 in the header
            // counts the single word that follows.
            struct {
                xcb_input_event_mask_t header;
                std::uint32_t mask;
            } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
            xcb_input_xi_select_events(connection.raw(), connection.root(), 1, &selection.header);
            xcb_flush(connection.raw());
        }
    }
    context_->router.add(this);
}

X11OutsidePressMonitor::~X11OutsidePressMonitor() { context_->router.remove(this); }

ObserverToken X11OutsidePressMonitor::addObserver(std::function<void()> onPress)
{
    return observers_.add(std::move(onPress));
}

void X11OutsidePressMonitor::removeObserver(ObserverToken token) { observers_.remove(token); }

void X11OutsidePressMonitor::consume(const xcb_generic_event_t& event)
{
    // Leaving early without observers spares each press the round trips of the pointer query.
    if (inputOpcode_ == 0 || (event.response_type & 0x7F) != XCB_GE_GENERIC || observers_.empty()) {
        return;
    }
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    if (generic.extension != inputOpcode_ || generic.event_type != XCB_INPUT_RAW_BUTTON_PRESS) {
        return;
    }
    const auto& press = reinterpret_cast<const xcb_input_raw_button_press_event_t&>(event);
    // Raw events name no window, so the pointer is looked up when the event is handled. The button
    // is tested first because that costs no request; middle button and wheel stop there.
    if ((press.detail == leftButton || press.detail == rightButton) && !pointerOverOwnWindow()) {
        observers_.deliver();
    }
}

// Descends from the top-level window under the pointer to the client window
// (the one with WM_STATE) and asks whose it is; a top-level window without a
// client inside (a menu or popup of ours) answers for itself.
bool X11OutsidePressMonitor::pointerOverOwnWindow()
{
    XcbConnection& connection = context_->connections->main();
    const Deadline deadline = deadlineAfter(defaultCallBound);
    const xcb_window_t topLevel = childUnderPointer(connection, connection.root(), deadline);
    if (topLevel == XCB_WINDOW_NONE) {
        return false;
    }
    // Stays the top-level window unless the loop finds a client. For a frame holding a decoration
    // holding the client, depths 0 and 1 find no WM_STATE and depth 2 sets the owner.
    xcb_window_t owner = topLevel;
    xcb_window_t window = topLevel;
    for (int depth = 0; depth < deepestNesting && window != XCB_WINDOW_NONE; ++depth) {
        if (hasWmState(connection, window, deadline)) {
            owner = window;
            break;
        }
        window = childUnderPointer(connection, window, deadline);
    }
    const std::array<xcb_window_t, 1> windows{owner};
    return readWindowPids(connection, windows, deadline).pids.front() == context_->ownPid;
}

} // namespace corvella::x11
