#include "core/WindowOrdering.h"

#include <algorithm>
#include <compare>
#include <limits>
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

} // namespace corvella
