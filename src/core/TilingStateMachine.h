#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/LayoutPreset.h"

namespace corvella {

// One planned arrangement, compared exactly: the same windows in another order,
// or a NaN in any number, make a different observation.
struct LayoutObservation {
    // The target display's stable key.
    std::string displayKey;
    Rect targetFrame;
    // The enabled bundle identifiers sorted and joined with ",", or
    // "__ALL_REGULAR_APPS__" when every regular application is in scope.
    std::string appSelection;
    LayoutPreset layoutPreset;
    double gap;
    double outerMargin;
    double mainRatio;
    std::vector<std::uint32_t> windowIDs;

    // Stores every value as given; the gap stands in for an absent margin.
    LayoutObservation(std::string key,
                      Rect frame,
                      std::string selection,
                      LayoutPreset preset,
                      double cellGap,
                      std::optional<double> margin,
                      double ratio,
                      std::vector<std::uint32_t> windows);

    friend bool operator==(const LayoutObservation&, const LayoutObservation&) = default;
};

enum class ArrangementDecision { skip, deferForDebounce, arrange };

// Decides before each tiling pass whether to arrange: an arrangement equal to
// the last committed one is skipped, a changed one can wait to be seen twice
// (debounce), and a partial result is retried up to maxRetries times before it
// is committed anyway.
class TilingStateMachine {
public:
    // How many partial results are retried, unless the caller says otherwise.
    static constexpr int defaultMaxRetries = 3;

    TilingStateMachine() = default;
    // The limit is kept as given: zero or less commits every result at once.
    explicit TilingStateMachine(int maxRetries);

    const std::optional<LayoutObservation>& lastCommitted() const { return lastCommitted_; }
    const std::optional<LayoutObservation>& pending() const { return pending_; }
    int retryCount() const { return retryCount_; }
    int maxRetries() const { return maxRetries_; }

    ArrangementDecision evaluate(const LayoutObservation& observation, bool force, bool debounce);

    // Reports the outcome of a pass that `evaluate` allowed for `observation`.
    void recordResult(const LayoutObservation& observation, bool allMatched, bool allPlaced);

    // Forgets everything but the retry limit, so the next pass is never
    // skipped as unchanged.
    void reset();

    friend bool operator==(const TilingStateMachine&, const TilingStateMachine&) = default;

private:
    std::optional<LayoutObservation> lastCommitted_;
    std::optional<LayoutObservation> pending_;
    int retryCount_ = 0;
    int maxRetries_ = defaultMaxRetries;
};

} // namespace corvella
