#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/VirtualClock.h"
#include "platform/sim/SimulatedPlatform.h"
#include "state/CorvellaStore.h"
#include "ui/onboarding/OnboardingWindowController.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;

class OnboardingWindowControllerTest : public ::testing::Test {
protected:
    OnboardingWindowControllerTest()
    {
        onboarding->onAccessibilityGranted = [this] { ++grants; };
    }

    // Moves the virtual clock to `offset` after the start.
    void advanceTo(VirtualClock::Duration offset) { clock.advanceTo(VirtualClock::TimePoint{} + offset); }

    VirtualClock clock;
    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>(&clock);
    Platform platform = makeSimulatedPlatform(desktop);
    CorvellaStore store;
    std::unique_ptr<OnboardingWindowController> onboarding =
        std::make_unique<OnboardingWindowController>(store, *platform.accessibility, clock);
    int grants = 0;
};

TEST_F(OnboardingWindowControllerTest, ShowClampsTheStep)
{
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {7, 2}};
    for (const auto& [asked, shown] : cases) {
        onboarding->show(asked);
        EXPECT_EQ(onboarding->state().step(), shown) << "asked " << asked;
    }
}

TEST_F(OnboardingWindowControllerTest, ShowingTheSameStepNotifiesNobody)
{
    onboarding->show(1);
    int changes = 0;
    QObject::connect(&onboarding->state(), &OnboardingStateModel::stepChanged, [&changes] { ++changes; });

    onboarding->show(1);
    onboarding->show(2);

    EXPECT_EQ(changes, 1);
}

TEST_F(OnboardingWindowControllerTest, ShowRechecksAtOnce)
{
    desktop->setTrusted(false);

    onboarding->show(1);

    EXPECT_FALSE(store.isTrusted());
    EXPECT_EQ(grants, 0);  // a change to false calls nothing
}

TEST_F(OnboardingWindowControllerTest, PollFindsTheGrantAndCallsOnceForIt)
{
    desktop->setTrusted(false);
    onboarding->show(1);

    advanceTo(100ms);
    desktop->setTrusted(true);  // silently, without a hint
    advanceTo(499ms);
    EXPECT_FALSE(store.isTrusted());
    advanceTo(500ms);
    EXPECT_TRUE(store.isTrusted());
    EXPECT_EQ(grants, 1);

    advanceTo(5s);  // the watch keeps running, but sees no further change
    EXPECT_EQ(grants, 1);
}

TEST_F(OnboardingWindowControllerTest, RevokedTrustOnlyUpdatesTheStore)
{
    onboarding->show(1);
    ASSERT_TRUE(store.isTrusted());

    desktop->setTrusted(false);
    advanceTo(500ms);

    EXPECT_FALSE(store.isTrusted());
    EXPECT_EQ(grants, 0);
}

TEST_F(OnboardingWindowControllerTest, TrustHintRechecksAfterQuarterSecondThenSixTenthsLater)
{
    desktop->setTrusted(false);
    onboarding->show(1);
    advanceTo(100ms);

    desktop->postTrustChange(true);
    EXPECT_FALSE(store.isTrusted());  // not at the hint itself
    advanceTo(349ms);
    EXPECT_FALSE(store.isTrusted());
    advanceTo(350ms);  // first recheck, before the 0.5 s poll
    EXPECT_TRUE(store.isTrusted());
    EXPECT_EQ(grants, 1);

    desktop->setTrusted(false);
    advanceTo(500ms);  // the poll sees it first here; undo that for the second recheck
    ASSERT_FALSE(store.isTrusted());
    desktop->setTrusted(true);
    advanceTo(949ms);
    EXPECT_FALSE(store.isTrusted());
    advanceTo(950ms);  // second recheck: 0.6 s after the first, before the 1.0 s poll
    EXPECT_TRUE(store.isTrusted());
    EXPECT_EQ(grants, 2);
}

TEST_F(OnboardingWindowControllerTest, StoreAlreadyUpdatedElsewhereCallsNothing)
{
    desktop->setTrusted(false);
    onboarding->show(1);

    desktop->setTrusted(true);
    store.setIsTrusted(true);  // the controller's own resynchronisation came first
    advanceTo(2s);

    EXPECT_EQ(grants, 0);
}

TEST_F(OnboardingWindowControllerTest, ClosingTheWindowStopsPollAndHint)
{
    desktop->setTrusted(false);
    onboarding->show(1);

    onboarding->windowWillClose();
    desktop->postTrustChange(true);
    advanceTo(5s);

    EXPECT_FALSE(store.isTrusted());
    EXPECT_EQ(grants, 0);
}

TEST_F(OnboardingWindowControllerTest, DismissStopsTheWatch)
{
    desktop->setTrusted(false);
    onboarding->show(2);

    onboarding->dismiss(false);  // the store has no delegate: nothing else happens
    desktop->setTrusted(true);
    advanceTo(5s);

    EXPECT_FALSE(store.isTrusted());
}

TEST_F(OnboardingWindowControllerTest, RechecksOfAHintStillRunAfterTheWindowCloses)
{
    desktop->setTrusted(false);
    onboarding->show(1);

    desktop->postTrustChange(true);
    onboarding->windowWillClose();
    advanceTo(250ms);

    EXPECT_TRUE(store.isTrusted());
    EXPECT_EQ(grants, 1);
}

TEST_F(OnboardingWindowControllerTest, ShowingAgainLeavesNoEarlierWatchBehind)
{
    desktop->setTrusted(false);
    onboarding->show(0);
    onboarding->show(1);

    // Closing stops the one watch; a poll or hint registration left over from
    // the first show would still write the store.
    onboarding->windowWillClose();
    desktop->postTrustChange(true);
    advanceTo(5s);

    EXPECT_FALSE(store.isTrusted());
}

TEST_F(OnboardingWindowControllerTest, PendingRechecksDoNothingOnceTheControllerIsGone)
{
    desktop->setTrusted(false);
    onboarding->show(1);
    desktop->postTrustChange(true);

    onboarding.reset();
    advanceTo(5s);

    EXPECT_FALSE(store.isTrusted());
}

} // namespace
} // namespace corvella
