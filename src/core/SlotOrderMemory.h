#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvella {

// The remembered slot order of window numbers, slot 1 first. Every change but
// reset() goes through record(), so the most recently arranged numbers come
// first and the cap applies to all of them.
class SlotOrderMemory {
public:
    static constexpr std::size_t defaultMaxEntries = 64;

    // Stored unchanged: an order longer than maxEntries is kept until the next
    // recording.
    explicit SlotOrderMemory(std::vector<std::uint32_t> order = {}, std::size_t maxEntries = defaultMaxEntries);

    const std::vector<std::uint32_t>& order() const { return order_; }
    std::size_t maxEntries() const { return maxEntries_; }

    // ids first (repetitions kept), then the remembered numbers not among
    // them, cut to maxEntries. An empty list changes nothing.
    void record(const std::vector<std::uint32_t>& ids);
    // Records id followed by `among` without id.
    void promote(std::uint32_t id, const std::vector<std::uint32_t>& among);
    // Clockwise every window moves one slot later and the last becomes slot 1;
    // counter-clockwise the other way round. Fewer than two ids change nothing.
    void rotate(const std::vector<std::uint32_t>& ids, bool clockwise = true);
    // Exchanges the first occurrences of a and b in `among` and records the
    // result; nothing when a equals b or either is missing.
    void swap(std::uint32_t a, std::uint32_t b, const std::vector<std::uint32_t>& among);
    // Moves the first occurrence of id in `among` to `index` (clamped to the
    // list) and records the result; nothing when id is missing, already there,
    // or `among` has one element.
    void move(std::uint32_t id, std::ptrdiff_t index, const std::vector<std::uint32_t>& among);
    void reset();

    friend bool operator==(const SlotOrderMemory&, const SlotOrderMemory&) = default;

private:
    std::vector<std::uint32_t> order_;
    std::size_t maxEntries_;
};

} // namespace corvella
