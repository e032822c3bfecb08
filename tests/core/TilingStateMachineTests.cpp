/*
 * Covers the decision whether a layout pass should arrange windows, wait or do nothing, and the
 * observations that this decision compares. A pass first calls evaluate, which compares the
 * observation with the committed and the pending one, and after arranging calls recordResult,
 * which commits it or counts a retry. Equality of observations therefore drives the machine, and
 * the first tests pin it field by field. The later tests share a fixture with one machine and
 * three distinct observations.
 */
#include "core/TilingStateMachine.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Grid.h"

namespace corvella {
namespace {

// Unequal even to itself, which the equality and skipping tests below depend on.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Builds an observation in which just the window list and the gap vary. No margin is passed, so
// the gap is stored as the outer margin too, and a NaN gap makes two fields NaN.
LayoutObservation observation(std::vector<std::uint32_t> windowIDs = {11, 42}, double gap = 8)
{
    return LayoutObservation("Studio Display#2", Rect{0, 25, 2560, 1415}, "com.apple.Terminal,net.kovidgoyal.kitty",
                             LayoutPreset::adaptiveGrid, gap, std::nullopt, 0.55, std::move(windowIDs));
}

// --- Observation -----------------------------------------------------------

TEST(LayoutObservationTest, StoresTheGapForAnAbsentMarginAndEveryValueAsGiven)
{
    const LayoutObservation linked("k", Rect{0, 0, 10, 10}, "__ALL_REGULAR_APPS__", LayoutPreset::grid2x2, 6,
                                   std::nullopt, Grid::defaultMainRatio, {3});
    EXPECT_EQ(linked.outerMargin, 6);
    EXPECT_EQ(linked.mainRatio, 0.55);
    // An absent margin and one equal to the gap cannot be told apart afterwards: both store 6.
    EXPECT_EQ(linked, LayoutObservation("k", Rect{0, 0, 10, 10}, "__ALL_REGULAR_APPS__", LayoutPreset::grid2x2, 6,
                                        6.0, 0.55, {3}));
    // Nothing is clamped or sorted.
    const LayoutObservation raw("k", Rect{0, 0, 10, 10}, "", LayoutPreset::mainAndStack, -1, 2.0, 0.95, {9, 1});
    EXPECT_EQ(raw.mainRatio, 0.95);
    EXPECT_EQ(raw.windowIDs, (std::vector<std::uint32_t>{9, 1}));
}

TEST(LayoutObservationTest, EqualityComparesEveryFieldExactly)
{
    const LayoutObservation base = observation();
    EXPECT_EQ(base, observation());
    // Exact comparison still follows floating-point rules, where 0.0 equals -0.0.
    EXPECT_EQ(observation({11, 42}, 0.0), observation({11, 42}, -0.0));

    // The copy is set back to base before each change, so that exactly one field differs in each
    // comparison.
    LayoutObservation other = base;
    other.displayKey = "Studio Display#3";
    EXPECT_NE(base, other);
    other = base;
    other.targetFrame.height = 1414.5;
    EXPECT_NE(base, other);
    other = base;
    other.appSelection = "com.apple.Terminal";
    EXPECT_NE(base, other);
    other = base;
    other.layoutPreset = LayoutPreset::grid3x2;
    EXPECT_NE(base, other);
    other = base;
    other.outerMargin = 9;
    EXPECT_NE(base, other);
    other = base;
    other.mainRatio = 0.6;
    EXPECT_NE(base, other);

    // The order of the windows counts: the same numbers in another order are a different layout.
    EXPECT_NE(observation({11, 42}), observation({42, 11}));
    EXPECT_NE(observation({11, 42}), observation({11}));
    EXPECT_NE(observation({11, 42}, nan), observation({11, 42}, nan));
}

// --- State machine ---------------------------------------------------------

class TilingStateMachineTest : public ::testing::Test {
protected:
    // Commits `committed` through a complete arranged pass.
    void commit(const LayoutObservation& committed)
    {
        // Forcing gets an arrange decision whatever was committed before. A failed assertion here
        // leaves only this helper, not the calling test.
        ASSERT_EQ(machine.evaluate(committed, true, false), ArrangementDecision::arrange);
        machine.recordResult(committed, true, true);
    }

    // GoogleTest builds a new fixture for each test, so the machine starts empty every time.
    TilingStateMachine machine;
    const LayoutObservation first = observation({11, 42});
    const LayoutObservation second = observation({11, 42, 77});
    const LayoutObservation third = observation({5});
};

TEST_F(TilingStateMachineTest, StartsEmptyWithThreeRetries)
{
    EXPECT_EQ(machine.lastCommitted(), std::nullopt);
    EXPECT_EQ(machine.pending(), std::nullopt);
    EXPECT_EQ(machine.retryCount(), 0);
    EXPECT_EQ(machine.maxRetries(), 3);
    // A negative limit is kept as given and not raised to 0.
    EXPECT_EQ(TilingStateMachine(-2).maxRetries(), -2);
}

TEST_F(TilingStateMachineTest, WithoutDebounceAChangedObservationArrangesAndAnUnchangedOneSkips)
{
    EXPECT_EQ(machine.evaluate(first, false, false), ArrangementDecision::arrange);
    machine.recordResult(first, true, true);
    EXPECT_EQ(machine.lastCommitted(), first);
    EXPECT_EQ(machine.evaluate(first, false, false), ArrangementDecision::skip);
    // An unchanged observation skips with debounce as well, so the comparison with the committed
    // one comes before any deferral.
    EXPECT_EQ(machine.evaluate(first, false, true), ArrangementDecision::skip);
    EXPECT_EQ(machine.evaluate(second, false, false), ArrangementDecision::arrange);
}

TEST_F(TilingStateMachineTest, DebounceDefersUntilTheSameObservationIsSeenTwice)
{
    EXPECT_EQ(machine.evaluate(first, false, true), ArrangementDecision::deferForDebounce);
    EXPECT_EQ(machine.pending(), first);
    // A different observation replaces the pending one and the wait starts again; the two
    // sightings must follow each other.
    EXPECT_EQ(machine.evaluate(second, false, true), ArrangementDecision::deferForDebounce);
    EXPECT_EQ(machine.pending(), second);
    EXPECT_EQ(machine.evaluate(second, false, true), ArrangementDecision::arrange);
    EXPECT_EQ(machine.pending(), std::nullopt);
    // Deciding to arrange commits nothing. That is left to recordResult, once the outcome is
    // known.
    EXPECT_EQ(machine.lastCommitted(), std::nullopt);
}

TEST_F(TilingStateMachineTest, TheCommittedObservationSkipsAndClearsAnotherPendingOne)
{
    commit(first);
    EXPECT_EQ(machine.evaluate(second, false, true), ArrangementDecision::deferForDebounce);
    EXPECT_EQ(machine.evaluate(first, false, true), ArrangementDecision::skip);
    EXPECT_EQ(machine.pending(), std::nullopt);
    // With pending cleared, the changed observation has to be seen twice again.
    EXPECT_EQ(machine.evaluate(second, false, true), ArrangementDecision::deferForDebounce);
}

TEST_F(TilingStateMachineTest, ForceArrangesTheCommittedObservationAndStartsTheCountAfresh)
{
    commit(first);
    // Sets up both things that forcing has to clear: an incomplete result raises the count to 1,
    // and the next line leaves a pending observation.
    machine.recordResult(second, false, true);
    EXPECT_EQ(machine.evaluate(third, false, true), ArrangementDecision::deferForDebounce);
    ASSERT_EQ(machine.retryCount(), 1);

    EXPECT_EQ(machine.evaluate(first, true, true), ArrangementDecision::arrange);
    EXPECT_EQ(machine.pending(), std::nullopt);
    EXPECT_EQ(machine.retryCount(), 0);
    EXPECT_EQ(machine.lastCommitted(), first);
}

TEST_F(TilingStateMachineTest, SkippingResetsTheRetryCount)
{
    commit(first);
    // The other flag is false this time; either one alone makes a result incomplete.
    machine.recordResult(second, true, false);
    ASSERT_EQ(machine.retryCount(), 1);
    EXPECT_EQ(machine.evaluate(first, false, false), ArrangementDecision::skip);
    EXPECT_EQ(machine.retryCount(), 0);
}

TEST_F(TilingStateMachineTest, APartialResultIsRetriedThreeTimesThenCommitted)
{
    // With a limit of 3, reports 1 to 3 raise the count to 1, 2 and 3. The fourth finds the limit
    // reached, so the incomplete result is committed and the count returns to 0. Without that end,
    // a window that cannot be placed would be retried forever.
    for (int report = 1; report <= 4; ++report) {
        SCOPED_TRACE(report);
        // Retries are scheduled without debounce; the count survives evaluate.
        EXPECT_EQ(machine.evaluate(first, false, false), ArrangementDecision::arrange);
        // Odd reports pass false for the first flag and even ones for the second, so both kinds of
        // incomplete result add to the same count.
        machine.recordResult(first, report % 2 == 0, report % 2 == 1);
        if (report < 4) {
            EXPECT_EQ(machine.retryCount(), report);
            EXPECT_EQ(machine.lastCommitted(), std::nullopt);
        }
    }
    EXPECT_EQ(machine.lastCommitted(), first);
    EXPECT_EQ(machine.retryCount(), 0);
    EXPECT_EQ(machine.evaluate(first, false, false), ArrangementDecision::skip);
}

TEST_F(TilingStateMachineTest, ACompleteResultCommitsWhateverTheRetryCount)
{
    machine.recordResult(first, false, false);
    machine.recordResult(first, false, false);
    EXPECT_EQ(machine.evaluate(second, false, true), ArrangementDecision::deferForDebounce);
    // The count stands at 2 and second is pending; a complete result commits at once and clears
    // both.
    machine.recordResult(second, true, true);
    EXPECT_EQ(machine.lastCommitted(), second);
    EXPECT_EQ(machine.pending(), std::nullopt);
    EXPECT_EQ(machine.retryCount(), 0);
}

TEST_F(TilingStateMachineTest, WithoutRetriesEveryResultCommits)
{
    // With 0 or a negative limit, the count of 0 has already reached it, so the first incomplete
    // result commits.
    for (const int limit : {0, -1}) {
        TilingStateMachine noRetries(limit);
        noRetries.recordResult(first, false, true);
        EXPECT_EQ(noRetries.lastCommitted(), first) << limit;
        EXPECT_EQ(noRetries.retryCount(), 0) << limit;
    }
}

TEST_F(TilingStateMachineTest, ResetReturnsToTheStartButKeepsTheLimit)
{
    TilingStateMachine oneRetry(1);
    oneRetry.recordResult(first, true, true);
    EXPECT_EQ(oneRetry.evaluate(second, false, true), ArrangementDecision::deferForDebounce);
    // By now the machine has held a committed observation, a pending one and a retry, so reset has
    // something to clear in each.
    oneRetry.recordResult(third, false, false);
    oneRetry.reset();
    EXPECT_EQ(oneRetry, TilingStateMachine(1));
    // The limit takes part in equality, which is how the line above shows that reset kept it.
    EXPECT_NE(oneRetry, TilingStateMachine(3));

    commit(first);
    machine.reset();
    // Before the reset this observation would have been skipped; now it counts as new and has to
    // be seen twice.
    EXPECT_EQ(machine.evaluate(first, false, true), ArrangementDecision::deferForDebounce);
    machine.reset();
    EXPECT_EQ(machine.evaluate(first, false, false), ArrangementDecision::arrange);
}

TEST_F(TilingStateMachineTest, EvaluateNeverChangesTheCommittedObservation)
{
    commit(first);
    // The twelve calls run on one machine without a reset, so pending observations carry over from
    // one combination to the next.
    for (const bool force : {false, true}) {
        for (const bool debounce : {false, true}) {
            for (const LayoutObservation& seen : {first, second, third}) {
                machine.evaluate(seen, force, debounce);
                EXPECT_EQ(machine.lastCommitted(), first);
            }
        }
    }
}

TEST_F(TilingStateMachineTest, AnObservationWithANaNGapIsNeverSkipped)
{
    const LayoutObservation nanGap = observation({11, 42}, nan);
    commit(nanGap);
    // The NaN makes the observation differ from its own committed copy, so it is arranged again.
    // Under debounce it also differs from its pending copy, so the second sighting defers just
    // like the first.
    EXPECT_EQ(machine.evaluate(nanGap, false, false), ArrangementDecision::arrange);
    EXPECT_EQ(machine.evaluate(nanGap, false, true), ArrangementDecision::deferForDebounce);
    EXPECT_EQ(machine.evaluate(nanGap, false, true), ArrangementDecision::deferForDebounce);
}

} // namespace
} // namespace corvella
