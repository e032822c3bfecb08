/*
 * Opens terminal windows, scatters them and checks whether a tiler has put them into a given set
 * of cells. Each window is kept twice, as the client that commands are addressed to and as the
 * outer frame that placement is judged by. The outer frames go to the frame watch, and the
 * placement check reads their rectangles back from there instead of asking the server. Windows
 * therefore have to be opened before a shuffle or a check has anything to work on.
 */
#include "BenchDesk.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "core/Grid.h"

namespace corvella::bench {

namespace {

// xterm takes sizes in whole characters, so a window may stay up to one
// character short of its cell, and a tiler that repacks such windows shifts
// them by as much. A misplaced window is off by far more.
constexpr double placementTolerance = 24;

constexpr auto settleQuiet = std::chrono::milliseconds(300);
constexpr auto settleTimeout = std::chrono::seconds(5);

// Both the centre and the size must fit, since a small window in the middle of a cell or a
// full-sized one beside it is not placed. For a cell 640 wide, frame widths from 616 to 641 pass.
bool fills(const Rect& frame, const Rect& cell)
{
    return std::abs(frame.midX() - cell.midX()) <= placementTolerance
        && std::abs(frame.midY() - cell.midY()) <= placementTolerance && frame.width <= cell.width + 1
        && frame.height <= cell.height + 1 && frame.width >= cell.width - placementTolerance
        && frame.height >= cell.height - placementTolerance;
}

std::string hexadecimal(xcb_window_t window)
{
    // The prefix, eight digits and the terminator take 11 bytes, so the text always fits.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", window);
    return text;
}

// Rounds to the nearest integer where a plain cast would cut off: 426.7 becomes 427, not 426.
int whole(double value) { return static_cast<int>(std::lround(value)); }

} // namespace

BenchDesk::BenchDesk(x11::testing::X11Session& session, FrameWatch& watch, Rect usableFrame)
    : session_(session), watch_(watch), usableFrame_(usableFrame)
{
}

void BenchDesk::openXterms(int count)
{
    // The count grows with each window stored, so titles continue where an earlier call stopped:
    // going from 4 to 6 opens bench-5 and bench-6. A count already reached opens nothing.
    while (windowCount() < count) {
        const std::string title = "bench-" + std::to_string(windowCount() + 1);
        const auto opened = session_.openXterm(title, "80x24+40+40");
        windows_.push_back(opened.window);
        frames_.push_back(frameOf(opened.window));
    }
    // Tracking replaces the earlier set, so the whole list is handed over and not just the new
    // frames.
    watch_.track(frames_);
}

// Climbs from the client to the ancestor directly below the root. A window that was never
// reparented is its own frame.
xcb_window_t BenchDesk::frameOf(xcb_window_t window) const
{
    xcb_connection_t* connection = session_.probe().connection();
    xcb_window_t current = window;
    for (;;) {
        // xcb replies are allocated with malloc, hence the free deleter. A null reply means the
        // query failed.
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr), &std::free);
        if (!tree) {
            throw std::runtime_error("a window of the benchmark is gone");
        }
        if (tree->parent == tree->root) {
            return current;
        }
        current = tree->parent;
    }
}

std::vector<Rect> BenchDesk::cells() const { return Grid::cells(usableFrame_, windowCount()); }

std::vector<Rect> BenchDesk::evenGrid(int rows, int columns) const
{
    std::vector<Rect> grid;
    // Sizes stay fractional, and each origin is computed from its index, so no rounding error adds
    // up across the grid.
    const double width = usableFrame_.width / columns;
    const double height = usableFrame_.height / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            grid.push_back({usableFrame_.x + column * width, usableFrame_.y + row * height, width, height});
        }
    }
    return grid;
}

// The difference between outer and client size: a frame of 644x380 around a client of 640x360
// gives 4x20.
Size BenchDesk::decoration(xcb_window_t window) const
{
    xcb_connection_t* connection = session_.probe().connection();
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> client(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    if (!client) {
        throw std::runtime_error("a window of the benchmark is gone");
    }
    const Rect frame = session_.probe().frame(window);
    return {frame.width - client->width, frame.height - client->height};
}

std::vector<std::string> BenchDesk::wmctrlCommand(xcb_window_t window, const Rect& rect) const
{
    // Gravity 0 keeps xterm's own north-west gravity: x and y place the outer
    // frame, width and height are the client's.
    const Size around = decoration(window);
    // With a decoration of 4x20, an outer rectangle at 100,50 of 600x400 becomes
    // "0,100,50,596,380".
    const std::string geometry = "0," + std::to_string(whole(rect.x)) + "," + std::to_string(whole(rect.y)) + ","
        + std::to_string(whole(rect.width - around.width)) + "," + std::to_string(whole(rect.height - around.height));
    // The -i option makes wmctrl take the -r argument as a window id instead of a title to search
    // for.
    return {"wmctrl", "-i", "-r", hexadecimal(window), "-e", geometry};
}

void BenchDesk::shuffle(std::mt19937& random)
{
    std::uniform_int_distribution<int> width(300, 600);
    std::uniform_int_distribution<int> height(200, 400);
    // The largest size, 600x400, plus a margin is kept free, so a requested rectangle stays inside
    // the usable frame: a width of 1280 from 0 allows x up to 660. The frame must be at least 620
    // by 440, or the distribution's bounds would be reversed.
    std::uniform_int_distribution<int> x(whole(usableFrame_.x), whole(usableFrame_.x + usableFrame_.width) - 620);
    std::uniform_int_distribution<int> y(whole(usableFrame_.y), whole(usableFrame_.y + usableFrame_.height) - 440);
    for (const xcb_window_t window : windows_) {
        // Braced initializers are evaluated left to right, so the random draws keep a fixed order.
        const Rect scattered{static_cast<double>(x(random)), static_cast<double>(y(random)),
                             static_cast<double>(width(random)), static_cast<double>(height(random))};
        if (!session_.run(wmctrlCommand(window, scattered))) {
            throw std::runtime_error("wmctrl could not scatter the windows");
        }
    }
    watch_.waitForQuiet(settleQuiet, settleTimeout);
}

bool BenchDesk::holdsOneWindowPerCell(const std::vector<Rect>& cells) const
{
    const std::vector<Rect> frames = watch_.frames();
    // With equal counts, two windows stacked on one cell fail the check through that cell's two
    // holders.
    if (frames.size() != cells.size()) {
        return false;
    }
    for (const Rect& cell : cells) {
        int holders = 0;
        for (const Rect& frame : frames) {
            holders += fills(frame, cell) ? 1 : 0;
        }
        if (holders != 1) {
            return false;
        }
    }
    return true;
}

} // namespace corvella::bench
