#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <vector>

#include "core/Geometry.h"

namespace corvella {

// Pairs window-list frames with Accessibility frames of one application when
// the window number of an element cannot be read. Pure; keeps nothing.
class WindowMatching {
public:
    // Window-list index -> Accessibility index. Each index of either list
    // occurs at most once; an unpaired window-list index is absent. Frames pair
    // only when x, y, width and height each differ by at most `tolerance`.
    // Among pairs of equal distance a preferred Accessibility index wins.
    static std::map<std::size_t, std::size_t> matches(const std::vector<Rect>& visibleFrames,
                                                      const std::vector<Rect>& accessibilityFrames,
                                                      double tolerance = 12,
                                                      const std::set<std::size_t>& preferredAccessibleIndices = {});

private:
    struct Candidate {
        std::size_t visible = 0;
        std::size_t accessible = 0;
        double distance = 0;
        int preferenceRank = 1;
    };

    static std::vector<Candidate> candidates(const std::vector<Rect>& visibleFrames,
                                             const std::vector<Rect>& accessibilityFrames, double tolerance,
                                             const std::set<std::size_t>& preferredAccessibleIndices);
    static std::map<std::size_t, std::size_t> pairGreedily(const std::vector<Candidate>& sortedCandidates);
};

} // namespace corvella
