/*
 * Gives windows a steady slot order and remembers it between passes. Sorting first ranks the
 * windows in reading order by grouping them into rows, then builds one key per window from
 * display, remembered position and that rank, and sorts by the key. The memory's edits build a new
 * list from the caller's and pass it to record, which puts it ahead of older numbers. The
 * remembered list has the form that sorting takes as its previous order.
 */
#include "core/WindowOrdering.h"

#include <algorithm>
#include <compare>
#include <iterator>
#include <limits>
#include <unordered_set>
#include <utility>

namespace corvella {

namespace {

// The largest value sorts behind every real position, so windows missing from the previous order
// follow the remembered ones and tie with each other until the reading rank decides.
constexpr std::size_t unranked = std::numeric_limits<std::size_t>::max();

// A total order on coordinates: equal to `<` for numbers, with NaN placed
// consistently, so a damaged frame cannot break the sort's ordering contract.
bool coordinateLess(double l, double r) { return std::weak_order(l, r) < 0; }
bool coordinateEqual(double l, double r) { return std::weak_order(l, r) == 0; }

// Orders by top edge, then left edge, then window number.
bool topThenLeft(const WindowDescriptor& l, const WindowDescriptor& r)
{
    if (!coordinateEqual(l.frame.minY(), r.frame.minY())) {
        return coordinateLess(l.frame.minY(), r.frame.minY());
    }
    if (!coordinateEqual(l.frame.minX(), r.frame.minX())) {
        return coordinateLess(l.frame.minX(), r.frame.minX());
    }
    return l.id < r.id;
}

// Orders by left edge, then top edge, then window number.
bool leftThenTop(const WindowDescriptor& l, const WindowDescriptor& r)
{
    if (!coordinateEqual(l.frame.minX(), r.frame.minX())) {
        return coordinateLess(l.frame.minX(), r.frame.minX());
    }
    if (!coordinateEqual(l.frame.minY(), r.frame.minY())) {
        return coordinateLess(l.frame.minY(), r.frame.minY());
    }
    return l.id < r.id;
}

// Index of each number in the previous order; a repeated number keeps its
// first position.
std::unordered_map<std::uint32_t, std::size_t> positionsOf(const std::vector<std::uint32_t>& previousOrder)
{
    std::unordered_map<std::uint32_t, std::size_t> positions;
    for (std::size_t index = 0; index < previousOrder.size(); ++index) {
        positions.try_emplace(previousOrder[index], index);
    }
    return positions;
}

std::size_t lookUp(const std::unordered_map<std::uint32_t, std::size_t>& map, std::uint32_t id)
{
    const auto found = map.find(id);
    return found == map.end() ? unranked : found->second;
}

// What the slot order compares, worked out once per window.
struct SortKey {
    // The defaulted comparison goes through the fields in this order, so moving a field changes
    // the slot order. False sorts before true, which puts on-target windows first. With previous
    // order 7, 9 and on-target windows 9, 5, 7, the positions are 1, unranked, 0 and the result is
    // 7, 9, 5.
    bool offTarget = false;
    std::size_t previousPosition = unranked;
    std::size_t readingRank = unranked;
    std::uint32_t id = 0;

    friend auto operator<=>(const SortKey&, const SortKey&) = default;
};

} // namespace

std::vector<WindowDescriptor> WindowOrdering::sort(const std::vector<WindowDescriptor>& windows,
                                                   const Rect& targetDisplayFrame,
                                                   const std::vector<std::uint32_t>& previousOrder,
                                                   double rowBandTolerance)
{
    if (windows.size() < 2) {
        return windows;
    }
    const auto previousPositions = positionsOf(previousOrder);
    const auto readingRanks = spatialReadingOrderRank(windows, rowBandTolerance);

    std::vector<std::pair<SortKey, WindowDescriptor>> keyed;
    keyed.reserve(windows.size());
    for (const auto& window : windows) {
        const Point centre{window.frame.midX(), window.frame.midY()};
        // An off-target window sorts behind every on-target one, even when it is remembered and
        // the other is new.
        const SortKey key{!targetDisplayFrame.contains(centre), lookUp(previousPositions, window.id),
                          lookUp(readingRanks, window.id), window.id};
        keyed.emplace_back(key, window);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });

    std::vector<WindowDescriptor> sorted;
    sorted.reserve(keyed.size());
    for (auto& entry : keyed) {
        sorted.push_back(std::move(entry.second));
    }
    return sorted;
}

std::unordered_map<std::uint32_t, std::size_t>
WindowOrdering::spatialReadingOrderRank(const std::vector<WindowDescriptor>& windows, double rowBandTolerance)
{
    auto byTop = windows;
    std::stable_sort(byTop.begin(), byTop.end(), topThenLeft);

    std::unordered_map<std::uint32_t, std::size_t> ranks;
    std::size_t nextRank = 0;
    auto bandBegin = byTop.begin();
    while (bandBegin != byTop.end()) {
        // A band is measured from its first window, not from its previous one.
        const double bandTop = bandBegin->frame.minY();
        // The search starts after the band's first window, so each band holds at least one and the
        // loop advances. With tolerance 48 and tops 0, 40 and 80, the first two form a band and 80
        // opens the next. The negated test also ends the band at a NaN difference.
        auto bandEnd = std::find_if(bandBegin + 1, byTop.end(), [&](const WindowDescriptor& window) {
            return !(window.frame.minY() - bandTop <= rowBandTolerance);
        });
        std::stable_sort(bandBegin, bandEnd, leftThenTop);
        for (auto window = bandBegin; window != bandEnd; ++window) {
            // The rank runs on across bands, so one row ranks wholly ahead of the next.
            ranks[window->id] = nextRank++;
        }
        bandBegin = bandEnd;
    }
    return ranks;
}

SlotOrderMemory::SlotOrderMemory(std::vector<std::uint32_t> order, std::size_t maxEntries)
    : order_(std::move(order)), maxEntries_(maxEntries)
{
}

void SlotOrderMemory::record(const std::vector<std::uint32_t>& ids)
{
    if (ids.empty()) {
        return;
    }
    const std::unordered_set<std::uint32_t> recorded(ids.begin(), ids.end());
    std::vector<std::uint32_t> updated = ids;
    for (const auto id : order_) {
        if (!recorded.contains(id)) {
            updated.push_back(id);
        }
    }
    // The check lets the list only shrink; resizing a short one would pad it with zeros. With a
    // cap of 3, recording 3, 4 over 1, 2, 3 gives 3, 4, 1, 2 and keeps 3, 4, 1.
    if (updated.size() > maxEntries_) {
        updated.resize(maxEntries_);
    }
    order_ = std::move(updated);
}

void SlotOrderMemory::promote(std::uint32_t id, const std::vector<std::uint32_t>& among)
{
    // The number leads even when `among` lacks it.
    std::vector<std::uint32_t> promoted{id};
    std::copy_if(among.begin(), among.end(), std::back_inserter(promoted),
                 [id](std::uint32_t other) { return other != id; });
    record(promoted);
}

void SlotOrderMemory::rotate(const std::vector<std::uint32_t>& ids, bool clockwise)
{
    if (ids.size() < 2) {
        return;
    }
    auto rotated = ids;
    if (clockwise) {
        // 1, 2, 3 becomes 3, 1, 2 here and 2, 3, 1 in the other branch.
        std::rotate(rotated.begin(), rotated.end() - 1, rotated.end());
    } else {
        std::rotate(rotated.begin(), rotated.begin() + 1, rotated.end());
    }
    record(rotated);
}

void SlotOrderMemory::swap(std::uint32_t a, std::uint32_t b, const std::vector<std::uint32_t>& among)
{
    if (a == b) {
        return;
    }
    auto swapped = among;
    const auto first = std::find(swapped.begin(), swapped.end(), a);
    const auto second = std::find(swapped.begin(), swapped.end(), b);
    if (first == swapped.end() || second == swapped.end()) {
        return;
    }
    std::iter_swap(first, second);
    record(swapped);
}

void SlotOrderMemory::move(std::uint32_t id, std::ptrdiff_t index, const std::vector<std::uint32_t>& among)
{
    const auto found = std::find(among.begin(), among.end(), id);
    if (found == among.end() || among.size() == 1) {
        return;
    }
    const auto last = static_cast<std::ptrdiff_t>(among.size()) - 1;
    const auto target = index < 0 ? 0 : (index > last ? last : index);
    const auto current = found - among.begin();
    if (current == target) {
        return;
    }
    auto moved = among;
    // The target is a position in the finished list: moving 1 to index 2 in 1, 2, 3, 4 leaves 2,
    // 3, 4 after the erase and 2, 3, 1, 4 after the insert. A target of the last index equals the
    // end of the shortened list, still a valid place to insert.
    moved.erase(moved.begin() + current);
    moved.insert(moved.begin() + target, id);
    record(moved);
}

void SlotOrderMemory::reset() { order_.clear(); }

} // namespace corvella
