/*
 * Pairs two lists of frames by closeness, using only their geometry. Combinations within the
 * tolerance become candidates, these are sorted from best to worst, and a single walk down the
 * sorted list takes each pair whose two sides are still free. The pairing step relies on that sort
 * and does not compare distances itself.
 */
#include "core/WindowMatching.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvella {

namespace {

// The total difference of two frames, or none when any of the four
// differences exceeds the tolerance. A NaN difference never passes.
std::optional<double> frameDistance(const Rect& a, const Rect& b, double tolerance)
{
    const double dx = std::abs(a.minX() - b.minX());
    const double dy = std::abs(a.minY() - b.minY());
    const double dw = std::abs(a.standardWidth() - b.standardWidth());
    const double dh = std::abs(a.standardHeight() - b.standardHeight());
    // Each difference is tested alone: with a tolerance of 12, four differences of 12 pass with a
    // total of 48, while a single one of 13 fails.
    const bool withinTolerance = dx <= tolerance && dy <= tolerance && dw <= tolerance && dh <= tolerance;
    if (!withinTolerance) {
        return std::nullopt;
    }
    return dy + dx + dw + dh;
}

} // namespace

std::map<std::size_t, std::size_t> WindowMatching::matches(const std::vector<Rect>& visibleFrames,
                                                           const std::vector<Rect>& accessibilityFrames,
                                                           double tolerance,
                                                           const std::set<std::size_t>& preferredAccessibleIndices)
{
    auto sorted = candidates(visibleFrames, accessibilityFrames, tolerance, preferredAccessibleIndices);
    // Distance decides first, so a preferred index wins only an exact tie; the two indices settle
    // the rest and make the result repeatable. No NaN distance gets this far, which keeps the
    // comparison a valid ordering.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Candidate& l, const Candidate& r) {
        if (l.distance != r.distance) {
            return l.distance < r.distance;
        }
        if (l.preferenceRank != r.preferenceRank) {
            return l.preferenceRank < r.preferenceRank;
        }
        if (l.visible != r.visible) {
            return l.visible < r.visible;
        }
        return l.accessible < r.accessible;
    });
    return pairGreedily(sorted);
}

std::vector<WindowMatching::Candidate> WindowMatching::candidates(const std::vector<Rect>& visibleFrames,
                                                                  const std::vector<Rect>& accessibilityFrames,
                                                                  double tolerance,
                                                                  const std::set<std::size_t>& preferredAccessibleIndices)
{
    std::vector<Candidate> found;
    for (std::size_t visible = 0; visible < visibleFrames.size(); ++visible) {
        for (std::size_t accessible = 0; accessible < accessibilityFrames.size(); ++accessible) {
            const auto distance = frameDistance(visibleFrames[visible], accessibilityFrames[accessible], tolerance);
            if (!distance) {
                continue;
            }
            const int rank = preferredAccessibleIndices.contains(accessible) ? 0 : 1;
            found.push_back({visible, accessible, *distance, rank});
        }
    }
    return found;
}

std::map<std::size_t, std::size_t> WindowMatching::pairGreedily(const std::vector<Candidate>& sortedCandidates)
{
    std::map<std::size_t, std::size_t> pairs;
    std::set<std::size_t> usedAccessible;
    // With candidates 0-1 at distance 2, 1-1 at 3 and 0-0 at 4, the first is taken and the other
    // two are refused, so visible frame 1 stays unpaired.
    for (const auto& candidate : sortedCandidates) {
        // Checked before the insertion below, so a visible frame that already has a partner does
        // not use up another accessible index.
        if (pairs.contains(candidate.visible)) {
            continue;
        }
        if (usedAccessible.insert(candidate.accessible).second) {
            pairs.emplace(candidate.visible, candidate.accessible);
        }
    }
    return pairs;
}

} // namespace corvella
