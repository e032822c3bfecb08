#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "core/Geometry.h"

namespace corvella::x11::testing {

// A reply or event of xcb, which the caller frees.
struct FreeXcb {
    void operator()(void* pointer) const { std::free(pointer); }
};

template <typename T>
using Owned = std::unique_ptr<T, FreeXcb>;

// The tests' own X client, which looks at the server and acts on it with plain
// requests, apart from the backend under test.
class X11Probe {
public:
    X11Probe();
    ~X11Probe();
    X11Probe(const X11Probe&) = delete;
    X11Probe& operator=(const X11Probe&) = delete;

    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

    std::vector<xcb_window_t> clientList();
    // _NET_CLIENT_LIST_STACKING, bottom to top as the window manager keeps it.
    std::vector<xcb_window_t> stacking();
    std::optional<xcb_window_t> activeWindow();
    bool windowManagerRuns();
    std::optional<std::uint32_t> cardinal(xcb_window_t window, const std::string& property);
    std::vector<xcb_atom_t> atoms(xcb_window_t window, const std::string& property);
    bool hasProperty(xcb_window_t window, const std::string& property);
    xcb_atom_t atom(const std::string& name);
    // Whether some client owns the selection ("_NET_SYSTEM_TRAY_S0").
    bool selectionOwned(const std::string& selection);
    xcb_window_t parent(xcb_window_t window);
    bool overrideRedirect(xcb_window_t window);
    // Every viewable window anywhere in the tree (override-redirect ones and
    // windows embedded in other clients' windows included), parents first.
    std::vector<xcb_window_t> viewableWindows();

    // The outer frame in root coordinates: the client's root position and
    // size, widened by _NET_FRAME_EXTENTS.
    Rect frame(xcb_window_t window);
    // The steps a window's size takes (WM_NORMAL_HINTS); 1 × 1 when it sets none.
    Size sizeIncrements(xcb_window_t window);
    // The current desktop's _NET_WORKAREA in root coordinates; none before a
    // window manager has set it.
    std::optional<Rect> workArea();

    // A key grab of this client; false when the server refuses it.
    bool grabKey(xcb_keycode_t keycode, std::uint16_t modifiers);
    // Asks the window manager to add or remove a _NET_WM_STATE.
    void changeState(xcb_window_t window, bool add, const std::string& state);
    // A mapped top-level window of the test process itself, the backend's
    // own process.
    xcb_window_t openWindow(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height);
    void closeWindow(xcb_window_t window);
    // A window the window manager leaves alone, filled by the server with
    // `rgb` (0xRRGGBB on the 24-bit screen), above the others.
    xcb_window_t openFilledWindow(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                                  std::uint32_t rgb);
    // What the screen shows at a root position, as 0xRRGGBB.
    std::uint32_t screenPixel(int x, int y);
    // The same for every pixel of an area in root coordinates, row by row.
    std::vector<std::uint32_t> screenPixels(const Rect& area);
    // Writes the root's _NET_WORKAREA again with the value it has.
    void rewriteWorkArea();
    void sync();
    // Waits until the window manager has handled every request that reached
    // the server before this call, and the server what the window manager
    // did about them: the window manager answers a request for the frame
    // extents of a window of ours after the requests it was sent before.
    // Events this connection receives meanwhile go to `onEvent`; false when
    // no answer comes within `timeout`.
    bool awaitWindowManager(const std::function<void(const xcb_generic_event_t&)>& onEvent = {},
                            std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    void collectViewable(xcb_window_t parent, std::vector<xcb_window_t>& found);
    std::vector<std::uint32_t> items(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
    void sendToWindowManager(xcb_window_t window, xcb_atom_t type, const std::vector<std::uint32_t>& data);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t marker_ = XCB_WINDOW_NONE;  // never mapped; made on first use
};

} // namespace corvella::x11::testing
