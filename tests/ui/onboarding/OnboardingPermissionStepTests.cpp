/*
 * Puts the permission step of onboarding through its trusted and untrusted looks and checks its
 * labels, badge and buttons. Most tests set trust on the store, present the root view at step 1
 * and read the step out of the widget tree, so the helpers work only after present(1). Clicks on
 * the step's buttons arrive in the recording delegate. The last test builds the step alone, with
 * neither store nor root view, to measure how its text wraps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnboardingTestSupport.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/onboarding/OnboardingPermissionStep.h"
#include "ui/onboarding/OnboardingSymbolView.h"

namespace corvella {
namespace {

using namespace Qt::StringLiterals;

class OnboardingPermissionStepTest : public test::OnboardingViewTest {
protected:
    // The cast gives null at other steps, so present(1) has to come first.
    OnboardingPermissionStep& permissionStep()
    {
        auto* step = qobject_cast<OnboardingPermissionStep*>(root->stepView());
        EXPECT_NE(step, nullptr);
        return *step;
    }

    // The symbol of the status badge (the view's one symbol on a circle).
    const OnboardingSymbolView& badge()
    {
        const auto symbols = permissionStep().findChildren<OnboardingSymbolView*>();
        // The width of 36 is all that tells the badge from the other symbols, so a change of badge
        // size has to be repeated here.
        const auto found = std::find_if(symbols.begin(), symbols.end(),
                                        [](const OnboardingSymbolView* view) { return view->width() == 36; });
        EXPECT_NE(found, symbols.end());
        return **found;
    }

    // Keeps colors and symbols readable right after a store change, with no clock to advance.
    test::AnimationsOff animationsOff;
};

TEST_F(OnboardingPermissionStepTest, WithoutAWindowManagerItSaysSoInAmberAndOffersToCheckAgain)
{
    store->setIsTrusted(false);
    present(1);
    OnboardingPermissionStep& step = permissionStep();

    EXPECT_TRUE(test::showsLabel(step, u"Window Manager Required"_s));
    EXPECT_TRUE(test::showsLabel(
        step, u"Your desktop needs an EWMH window manager so Corvella can move and resize your app windows."_s));
    EXPECT_TRUE(test::showsLabel(step, u"Waiting for a Window Manager…"_s));
    EXPECT_TRUE(
        test::showsLabel(step, u"No EWMH window manager is running on this display. Start one, such as openbox."_s));
    EXPECT_TRUE(
        test::showsLabel(step, u"100% local · Zero analytics · Never reads window contents — only window frames."_s));
    EXPECT_EQ(badge().symbol(), "hand.raised.fill");
    EXPECT_EQ(badge().color(), CorvellaPalette::amber().base);
    // The texts come sorted by position, so this also fixes which button comes first on screen.
    EXPECT_EQ(test::shownButtonTexts(step), (QStringList{u"Check Again"_s, u"Started one? Relaunch Corvella"_s}));
}

TEST_F(OnboardingPermissionStepTest, WithAWindowManagerItShowsEmeraldAndNoButtons)
{
    // The sample store starts out trusted, so nothing is set here.
    present(1);
    OnboardingPermissionStep& step = permissionStep();

    EXPECT_TRUE(test::showsLabel(step, u"Window Manager Found!"_s));
    EXPECT_TRUE(test::showsLabel(step, u"Corvella is ready to arrange your app windows."_s));
    EXPECT_EQ(badge().symbol(), "checkmark.shield.fill");
    EXPECT_EQ(badge().color(), CorvellaPalette::emerald().base);
    EXPECT_TRUE(test::shownButtonTexts(step).isEmpty());
}

TEST_F(OnboardingPermissionStepTest, ItTurnsBetweenTheTwoLooksWhenTrustChanges)
{
    store->setIsTrusted(false);
    present(1);
    OnboardingPermissionStep& step = permissionStep();

    // No queued calls are run between the change and the checks: the same step object has to
    // update itself at once.
    store->setIsTrusted(true);
    EXPECT_TRUE(test::showsLabel(step, u"Window Manager Found!"_s));
    EXPECT_TRUE(test::shownButtonTexts(step).isEmpty());
    EXPECT_EQ(badge().symbol(), "checkmark.shield.fill");

    store->setIsTrusted(false);
    EXPECT_TRUE(test::showsLabel(step, u"Waiting for a Window Manager…"_s));
    EXPECT_EQ(test::shownButtonTexts(step).size(), 2);
    EXPECT_EQ(badge().symbol(), "hand.raised.fill");
}

TEST_F(OnboardingPermissionStepTest, ItsButtonsAskForAccessAndRelaunch)
{
    // Both buttons are shown only while trust is missing.
    store->setIsTrusted(false);
    present(1);

    test::clickButton(permissionStep(), u"Check Again"_s);
    test::clickButton(permissionStep(), u"Started one? Relaunch Corvella"_s);

    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"requestAccess()", "triggerRelaunchApp()"}));
}

TEST(OnboardingPermissionStepLayout, TheLongWaitingDetailWrapsInsideTheCardWhenNarrow)
{
    test::AnimationsOff animationsOff;
    OnboardingPermissionStep step(
        false, [] {}, [] {}, ColorScheme::dark);
    step.resize(300, 400);
    step.show();
    const auto labels = step.findChildren<QLabel*>();
    const auto detail = std::find_if(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text() == OnboardingPermissionStep::statusDetail(false);
    });
    ASSERT_NE(detail, labels.end());

    const QLabel& label = **detail;
    // The point at x = width is the label's right edge. At a step width of 300 it may reach 300
    // but not pass it.
    EXPECT_LE(label.mapTo(&step, QPoint(label.width(), 0)).x(), step.width());
    // Two line heights prove that the text really wrapped; staying inside the card could also mean
    // it was cut off.
    EXPECT_GE(label.height(), 2 * label.fontMetrics().height());
}

} // namespace
} // namespace corvella
