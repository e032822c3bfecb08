/*
 * Checks how the onboarding root view keeps its footer, step indicator and step view in line with
 * the state's step and the store's trust. Footer and indicator answer a change at once, but the
 * step view is replaced in a queued call, so tests call runQueuedCalls() before they look at the
 * new one. The end of onboarding arrives in dismissals, and requests from the steps arrive in
 * delegate.calls. Tests of movement turn animations back on and drive them with the virtual clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "OnboardingTestSupport.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/GlassSwitch.h"
#include "ui/design/Motion.h"
#include "ui/design/SystemColors.h"
#include "ui/onboarding/OnboardingAppRow.h"
#include "ui/onboarding/OnboardingPermissionStep.h"
#include "ui/onboarding/OnboardingSetupStep.h"
#include "ui/onboarding/OnboardingStepIndicator.h"
#include "ui/onboarding/OnboardingWelcomeStep.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class OnboardingRootViewTest : public test::OnboardingViewTest {
protected:
    // Off by default here; the tests that watch movement turn animations on again in their first
    // line.
    test::AnimationsOff animationsOff;
};

// One case: the footer buttons expected, left to right, for a step and a trust value.
struct FooterRow {
    int step;
    bool trusted;
    QStringList buttons;
};

TEST_F(OnboardingRootViewTest, TheFooterOffersWhatEachStepAllows)
{
    // Trust matters only at step 1, where Later and Next give way to a single Continue. Steps 0
    // and 2 are listed with both values to show that they ignore it.
    const FooterRow rows[] = {
        {0, true, {u"Skip Setup"_s, u"Get Started"_s}},       {0, false, {u"Skip Setup"_s, u"Get Started"_s}},
        {1, false, {u"Back"_s, u"Later"_s, u"Next"_s}},       {1, true, {u"Back"_s, u"Continue"_s}},
        {2, true, {u"Back"_s, u"Tile My Windows & Start"_s}}, {2, false, {u"Back"_s, u"Tile My Windows & Start"_s}},
    };
    for (const FooterRow& row : rows) {
        store->setIsTrusted(row.trusted);
        // Each case builds a new root view after trust is set, so this tests the first look and
        // not an update. Buttons inside the step view are left out of the list.
        EXPECT_EQ(test::footerButtonTexts(present(row.step)), row.buttons)
            << "step " << row.step << (row.trusted ? ", trusted" : ", not trusted");
    }
}

TEST_F(OnboardingRootViewTest, TheFooterFollowsTrustWhileThePermissionStepIsShown)
{
    store->setIsTrusted(false);
    OnboardingRootView& view = present(1);

    // The view is already shown, so this time the footer has to swap its buttons in place.
    store->setIsTrusted(true);
    EXPECT_EQ(test::shownButton(view, QStringLiteral("Later")), nullptr);
    EXPECT_NE(test::shownButton(view, QStringLiteral("Continue")), nullptr);

    store->setIsTrusted(false);
    EXPECT_NE(test::shownButton(view, QStringLiteral("Later")), nullptr);
    EXPECT_NE(test::shownButton(view, QStringLiteral("Next")), nullptr);
}

TEST_F(OnboardingRootViewTest, TheIndicatorWidensTheCurrentStepAndGreensTheStepsDone)
{
    const QColor brand = CorvellaPalette::brand().base;
    const QColor done = SystemColors::withOpacity(CorvellaPalette::emerald().base, 0.8);
    const QColor toCome = SystemColors::withOpacity(SystemColors::primary(ColorScheme::dark), 0.18);
    // Expected look of the three capsules at one step: the current one is 22 wide and brand
    // colored, the others are 8 wide. At step 1 the widths are 8, 22, 8 and the fills done, brand,
    // to come.
    struct Row {
        int step;
        std::array<double, 3> widths;
        std::array<QColor, 3> fills;
    };
    const Row rows[] = {
        {0, {22, 8, 8}, {brand, toCome, toCome}},
        {1, {8, 22, 8}, {done, brand, toCome}},
        {2, {8, 8, 22}, {done, done, brand}},
    };
    for (const Row& row : rows) {
        const auto capsules = present(row.step).stepIndicator().displayedCapsules();
        for (std::size_t index = 0; index < capsules.size(); ++index) {
            // With animations off the capsules stand at their final widths, so exact comparison
            // works.
            EXPECT_EQ(capsules[index].width, row.widths[index]) << "step " << row.step << ", capsule " << index;
            EXPECT_EQ(capsules[index].fill, row.fills[index]) << "step " << row.step << ", capsule " << index;
        }
    }
    // The light scheme uses an opacity of 0.16 where dark uses 0.18. At step 0 capsule 1 is still
    // to come, and the static function gives its fill without a view.
    EXPECT_EQ(OnboardingStepIndicator::capsules(0, ColorScheme::light)[1].fill,
              SystemColors::withOpacity(SystemColors::primary(ColorScheme::light), 0.16));
}

TEST_F(OnboardingRootViewTest, TheIndicatorSpringsToTheNewStepOnTheClock)
{
    // Has to follow the fixture's AnimationsOff and precede the step change, or the capsules would
    // jump.
    Motion::setAnimationsEnabled(true);
    OnboardingStepIndicator& indicator = present(0).stepIndicator();

    state.setStep(1);
    // Part of the way through, the first capsule is shrinking from 22 to 8 while the second grows
    // from 8 to 22.
    clock.advance(48ms);
    const auto midway = indicator.displayedCapsules();
    EXPECT_GT(midway[0].width, 8);
    EXPECT_LT(midway[0].width, 22);
    EXPECT_GT(midway[1].width, 8);

    // After one more second the spring has to rest exactly on its targets, hence the equality
    // checks.
    clock.advance(1s);
    EXPECT_EQ(indicator.displayedCapsules()[0].width, 8);
    EXPECT_EQ(indicator.displayedCapsules()[1].width, 22);
}

TEST_F(OnboardingRootViewTest, TheFooterWalksThroughTheSteps)
{
    store->setIsTrusted(false);
    OnboardingRootView& view = present(0);
    // Each pair is a button and the step it leads to. Next and Later both go from 1 to 2, and the
    // walk ends at step 0, where the clicks below start.
    const std::vector<std::pair<QString, int>> walk = {
        {u"Get Started"_s, 1}, {u"Next"_s, 2}, {u"Back"_s, 1}, {u"Later"_s, 2}, {u"Back"_s, 1}, {u"Back"_s, 0},
    };
    for (const auto& [button, step] : walk) {
        test::clickButton(view, button);
        // Lets the step view be replaced before the next click, as the event loop would between
        // two real clicks.
        test::runQueuedCalls();
        EXPECT_EQ(state.step(), step) << "after " << button.toStdString();
    }
    store->setIsTrusted(true);
    test::clickButton(view, QStringLiteral("Get Started"));
    // No queued calls are run after Get Started, so Continue has to be in the footer before the
    // step view is replaced.
    test::clickButton(view, QStringLiteral("Continue"));
    EXPECT_EQ(state.step(), 2);
    // Moving between steps neither ends onboarding nor asks the delegate for anything.
    EXPECT_TRUE(dismissals.empty());
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(OnboardingRootViewTest, TheStepViewIsReplacedAfterTheClickAndStartsAfresh)
{
    OnboardingRootView& view = present(0);
    auto* welcome = qobject_cast<OnboardingWelcomeStep*>(view.stepView());
    ASSERT_NE(welcome, nullptr);
    // Puts the welcome step in a state that a new one does not have, so that a kept view can be
    // told from a fresh one at the end.
    test::clickButton(*welcome, QStringLiteral("Preview Messy"));
    ASSERT_FALSE(welcome->isTiled());

    test::clickButton(view, QStringLiteral("Get Started"));
    EXPECT_EQ(view.stepView(), welcome); // still there while the click is handled
    EXPECT_EQ(test::shownButton(view, QStringLiteral("Skip Setup")), nullptr); // the footer moved at once
    test::runQueuedCalls();
    EXPECT_NE(qobject_cast<OnboardingPermissionStep*>(view.stepView()), nullptr);

    test::clickButton(view, QStringLiteral("Back"));
    test::runQueuedCalls();
    auto* again = qobject_cast<OnboardingWelcomeStep*>(view.stepView());
    ASSERT_NE(again, nullptr);
    // The state is compared and not the address, because a new widget may be given the memory of
    // the deleted one.
    EXPECT_TRUE(again->isTiled());
}

TEST_F(OnboardingRootViewTest, EveryStepOtherThanWelcomeAndPermissionIsTheSetupStep)
{
    // 3 and -1 lie outside the three steps the footer walks through, and still show the setup
    // step.
    for (const int step : {2, 3, -1}) {
        EXPECT_NE(qobject_cast<OnboardingSetupStep*>(present(step).stepView()), nullptr) << "step " << step;
    }
}

TEST_F(OnboardingRootViewTest, SkipAndFinishEndOnboardingOncePerTapWithoutChangingTheStep)
{
    OnboardingRootView& view = present(0);
    test::clickButton(view, QStringLiteral("Skip Setup"));
    // The recorded value is the callback's tileNow: Skip Setup passes false, and the finish button
    // passes true.
    EXPECT_EQ(dismissals, std::vector<bool>{false});
    EXPECT_EQ(state.step(), 0);

    state.setStep(2);
    test::runQueuedCalls();
    test::clickButton(view, QStringLiteral("Tile My Windows & Start"));
    // The list holds one entry per click, so a second dismissal from the same tap would show up
    // here.
    EXPECT_EQ(dismissals, (std::vector<bool>{false, true}));
    EXPECT_EQ(state.step(), 2);
}

TEST_F(OnboardingRootViewTest, WithoutADelegateTheStepsSendNothingButTheFooterStillNavigates)
{
    // Set before present(), so the root view and its steps are built with no delegate in the
    // store.
    store->setDelegate(nullptr);
    store->setIsTrusted(false);
    OnboardingRootView& view = present(1);

    test::clickButton(view, QStringLiteral("Check Again"));
    test::clickButton(view, QStringLiteral("Started one? Relaunch Corvella"));
    test::clickButton(view, QStringLiteral("Next"));
    test::runQueuedCalls();
    auto* setup = qobject_cast<OnboardingSetupStep*>(view.stepView());
    ASSERT_NE(setup, nullptr);
    // The setup step needs its own clicks, since its rows and its switch send requests too.
    test::click(*setup->rows().front(), QRectF(setup->rows().front()->rect()).center());
    test::click(setup->launchAtLoginSwitch(), QPointF(8, 8));

    EXPECT_EQ(state.step(), 2);
    // The fixture's delegate still exists and would have recorded a call, so an empty list means
    // that nothing was sent.
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(OnboardingRootViewTest, AFooterStepChangeFadesTheLeavingStepOutOnTheClock)
{
    Motion::setAnimationsEnabled(true);
    OnboardingRootView& view = present(0);

    test::clickButton(view, u"Get Started"_s);
    EXPECT_EQ(view.leavingStepOpacity(), std::nullopt); // nothing fades before the step is replaced
    test::runQueuedCalls();
    EXPECT_NE(qobject_cast<OnboardingPermissionStep*>(view.stepView()), nullptr);
    // The clock has not moved since the replacement, so the fade is still at its start. An empty
    // optional means that no step is leaving.
    EXPECT_EQ(view.leavingStepOpacity(), 1.0);

    clock.advance(48ms);
    ASSERT_TRUE(view.leavingStepOpacity());
    EXPECT_GT(*view.leavingStepOpacity(), 0);
    EXPECT_LT(*view.leavingStepOpacity(), 1);

    // Once the fade is over the opacity is empty again, not 0.
    clock.advance(1s);
    EXPECT_EQ(view.leavingStepOpacity(), std::nullopt);
}

TEST_F(OnboardingRootViewTest, AStepChangeFromOutsideTheFooterSwapsWithoutFading)
{
    Motion::setAnimationsEnabled(true);
    OnboardingRootView& view = present(0);

    // Sets the step on the state without a footer click. Animations are on, so the missing fade
    // comes from where the change was made.
    state.setStep(2);
    test::runQueuedCalls();

    EXPECT_NE(qobject_cast<OnboardingSetupStep*>(view.stepView()), nullptr);
    EXPECT_EQ(view.leavingStepOpacity(), std::nullopt);
}

} // namespace
} // namespace corvella
