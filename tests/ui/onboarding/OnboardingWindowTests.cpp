/*
 * Follows the onboarding window through its life: built by the first show, hidden by closing or by
 * a dismiss button, and shown again at another step. A simulated desktop holds the trust setting
 * and a virtual clock the time, so a test can grant trust after the window is hidden and advance
 * the clock to prove that the store no longer hears of it. Completion is seen as calls recorded by
 * the delegate.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "OnboardingTestSupport.h"
#include "platform/VirtualClock.h"
#include "platform/sim/SimulatedPlatform.h"
#include "ui/onboarding/OnboardingWindowController.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The order of the members matters: the desktop takes the clock's address, and the controller
// takes references to the store, the platform's accessibility and the clock. Being declared last,
// the controller is also destroyed first.
class OnboardingWindowTest : public ::testing::Test {
protected:
    OnboardingWindowTest()
    {
        store->setDelegate(&delegate);
        desktop->setTrusted(true);
    }

    test::AnimationsOff animationsOff;
    VirtualClock clock;
    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>(&clock);
    Platform platform = makeSimulatedPlatform(desktop);
    std::unique_ptr<CorvellaStore> store =
        CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::adaptiveGrid, 6);
    testing::RecordingActionDelegate delegate;
    OnboardingWindowController onboarding{*store, *platform.accessibility, clock};
};

TEST_F(OnboardingWindowTest, TheFirstShowBuildsTheWindowCentredAndEveryShowReusesIt)
{
    EXPECT_EQ(onboarding.window(), nullptr);

    onboarding.show(0);
    QWidget* window = onboarding.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), u"Welcome to Corvella"_s);
    EXPECT_EQ(window->size(), QSize(512, 428));
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // QRect::center() is in whole pixels, and an even size such as 512 × 428 has no middle pixel,
    // so one pixel of difference is allowed.
    EXPECT_LE((window->geometry().center() - centre).manhattanLength(), 1);

    // Moved off centre, so that a second centring by the next show() would be noticed.
    window->move(window->pos() + QPoint(30, 20));
    const QPoint moved = window->pos();
    window->close();
    onboarding.show(2);

    EXPECT_EQ(onboarding.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), moved); // centred only when built
    EXPECT_EQ(onboarding.state().step(), 2);
}

TEST_F(OnboardingWindowTest, TheViewsFollowTheApplicationsAppearance)
{
    // The palette belongs to the whole application, so it is put back at the end for the tests
    // that follow.
    const QPalette original = QApplication::palette();
    QPalette light = original;
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    QApplication::setPalette(light);
    onboarding.show(1);
    ASSERT_EQ(onboarding.rootView()->colorScheme(), ColorScheme::light);

    QApplication::setPalette(dark);
    test::runQueuedCalls();

    // The root view is read again after the queued calls instead of being kept from before the
    // palette change.
    ASSERT_NE(onboarding.rootView(), nullptr);
    EXPECT_EQ(onboarding.rootView()->colorScheme(), ColorScheme::dark);
    EXPECT_EQ(onboarding.rootView()->parentWidget(), onboarding.window());
    EXPECT_EQ(onboarding.state().step(), 1);
    QApplication::setPalette(original);
}

TEST_F(OnboardingWindowTest, ClosingTheWindowStopsTheWatchAndCompletesNothing)
{
    // Trust is missing while the window is open and granted only after it closes. A watch still
    // running would pick it up during the five virtual seconds.
    desktop->setTrusted(false);
    onboarding.show(1);

    onboarding.window()->close();
    desktop->setTrusted(true);
    clock.advance(5s);

    EXPECT_FALSE(onboarding.window()->isVisible());
    EXPECT_FALSE(store->isTrusted());
    EXPECT_TRUE(delegate.calls.empty());
}

// One way out of the window: the step to show, the button to click there and the call it must
// produce.
struct DismissRow {
    int step;
    QString button;
    std::string completion;
};

TEST_F(OnboardingWindowTest, SkipAndFinishHideTheWindowThenCompleteOnce)
{
    const DismissRow rows[] = {
        {0, u"Skip Setup"_s, "triggerCompleteOnboarding(false)"},
        {2, u"Tile My Windows & Start"_s, "triggerCompleteOnboarding(true)"},
    };
    for (const DismissRow& row : rows) {
        delegate.calls.clear();
        onboarding.show(row.step);
        test::runQueuedCalls();
        // Starts as true, so the check below also fails if the delegate is never called. The hook
        // notes the visibility at the moment of completion, which proves that hiding comes first.
        bool visibleWhenCompleted = true;
        delegate.onCall = [&](const std::string&) { visibleWhenCompleted = onboarding.window()->isVisible(); };

        test::clickButton(*onboarding.rootView(), row.button);

        EXPECT_EQ(delegate.calls, std::vector<std::string>{row.completion});
        EXPECT_FALSE(visibleWhenCompleted);
        EXPECT_FALSE(onboarding.window()->isVisible());
    }
}

TEST_F(OnboardingWindowTest, DismissingStopsTheWatch)
{
    desktop->setTrusted(false);
    onboarding.show(0);

    test::clickButton(*onboarding.rootView(), u"Skip Setup"_s);
    // Same order as after closing: trust arrives once the window is dismissed, and the store must
    // not learn of it.
    desktop->setTrusted(true);
    clock.advance(5s);

    EXPECT_FALSE(store->isTrusted());
}

} // namespace
} // namespace corvella
