#include "core/TilingStateMachine.h"

#include <utility>

namespace corvella {

LayoutObservation::LayoutObservation(std::string key,
                                     Rect frame,
                                     std::string selection,
                                     LayoutPreset preset,
                                     double cellGap,
                                     std::optional<double> margin,
                                     double ratio,
                                     std::vector<std::uint32_t> windows)
    : displayKey(std::move(key)),
      targetFrame(frame),
      appSelection(std::move(selection)),
      layoutPreset(preset),
      gap(cellGap),
      outerMargin(margin.value_or(cellGap)),
      mainRatio(ratio),
      windowIDs(std::move(windows))
{
}

TilingStateMachine::TilingStateMachine(int maxRetries) : maxRetries_(maxRetries) {}

ArrangementDecision TilingStateMachine::evaluate(const LayoutObservation& observation, bool force, bool debounce)
{
    if (force) {
        pending_.reset();
        retryCount_ = 0;
        return ArrangementDecision::arrange;
    }
    if (lastCommitted_ == observation) {
        pending_.reset();
        retryCount_ = 0;
        return ArrangementDecision::skip;
    }
    // The retry count survives the two remaining arranging rules, so retries
    // scheduled without debounce count up to the limit.
    if (!debounce || pending_ == observation) {
        pending_.reset();
        return ArrangementDecision::arrange;
    }
    pending_ = observation;
    return ArrangementDecision::deferForDebounce;
}

void TilingStateMachine::recordResult(const LayoutObservation& observation, bool allMatched, bool allPlaced)
{
    pending_.reset();
    if (!(allMatched && allPlaced) && retryCount_ < maxRetries_) {
        ++retryCount_;
        return;
    }
    lastCommitted_ = observation;
    retryCount_ = 0;
}

void TilingStateMachine::reset()
{
    lastCommitted_.reset();
    pending_.reset();
    retryCount_ = 0;
}

} // namespace corvella
