/*
 * Keeps a list of window numbers ordered by latest arrangement. Promote, rotate, swap and move
 * each build a new arrangement on a copy of the caller's list and hand it to record, which merges
 * it in front of the remembered numbers. When one of them returns early, the remembered order
 * stays as it was.
 */
#include "core/SlotOrderMemory.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace corvella {

SlotOrderMemory::SlotOrderMemory(std::vector<std::uint32_t> order, std::size_t maxEntries)
    : order_(std::move(order)), maxEntries_(maxEntries)
{
}

void SlotOrderMemory::record(const std::vector<std::uint32_t>& ids)
{
    if (ids.empty()) {
        return;
    }
    // The set makes each membership test constant time on average. With 1, 2, 3, 4 remembered,
    // recording 3, 1 gives 3, 1, 2, 4.
    const std::unordered_set<std::uint32_t> recorded(ids.begin(), ids.end());
    std::vector<std::uint32_t> updated = ids;
    for (const auto id : order_) {
        if (!recorded.contains(id)) {
            updated.push_back(id);
        }
    }
    // Cutting at the end drops the numbers arranged longest ago first.
    if (updated.size() > maxEntries_) {
        updated.resize(maxEntries_);
    }
    order_ = std::move(updated);
}

void SlotOrderMemory::promote(std::uint32_t id, const std::vector<std::uint32_t>& among)
{
    // The id goes first even when `among` does not contain it.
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
    // From 1, 2, 3, clockwise gives 3, 1, 2 and counter-clockwise gives 2, 3, 1.
    auto rotated = ids;
    if (clockwise) {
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
    // Must precede the exchange, because an end iterator cannot be dereferenced.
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
    // The target counts positions after the removal: moving 20 to index 2 in 10, 20, 30, 40 leaves
    // 10, 30, 40 and then gives 10, 30, 20, 40. The last index equals the shortened list's end,
    // where inserting is valid.
    moved.erase(moved.begin() + current);
    moved.insert(moved.begin() + target, id);
    record(moved);
}

// Clears directly because record ignores an empty list; the cap is kept.
void SlotOrderMemory::reset() { order_.clear(); }

} // namespace corvella
