#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/Geometry.h"

namespace corvella {

// One window as the ordering sees it. The focus flag is carried for the
// caller; the ordering does not consult it.
struct WindowDescriptor {
    std::uint32_t id = 0;
    Rect frame;  // top-left-origin global coordinates
    bool isFocused = false;

    friend bool operator==(const WindowDescriptor&, const WindowDescriptor&) = default;
};

// Puts the windows of a pass in slot order: windows centred on the target
// display first, then the remembered ones in their remembered slot order, then
// newcomers in reading order (rows top to bottom, left to right in a row).
class WindowOrdering {
public:
    static std::vector<WindowDescriptor> sort(const std::vector<WindowDescriptor>& windows,
                                              const Rect& targetDisplayFrame,
                                              const std::vector<std::uint32_t>& previousOrder,
                                              double rowBandTolerance = 48);

private:
    // Window number -> reading-order rank (0, 1, 2, ...). Windows whose tops
    // lie within the tolerance below a band's first window read as one row.
    static std::unordered_map<std::uint32_t, std::size_t>
    spatialReadingOrderRank(const std::vector<WindowDescriptor>& windows, double rowBandTolerance);
};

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
