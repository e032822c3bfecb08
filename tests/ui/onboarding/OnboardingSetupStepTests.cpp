/*
 * Tests the setup step: its grid of app rows, the launch-at-login switch and the shortcut key
 * caps, which show what the store holds. A click only sends a request to the delegate; the tests
 * then change the store themselves, directly or from delegate.onCall, and check that the widgets
 * follow. A changed mark shows at once, while a changed order rebuilds the rows in a queued call.
 * The last test renders a single app row without a store and samples its fill color.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OnboardingTestSupport.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/GlassSwitch.h"
#include "ui/design/KeycapBadge.h"
#include "ui/design/SystemColors.h"
#include "ui/onboarding/OnboardingAppRow.h"
#include "ui/onboarding/OnboardingSetupStep.h"

namespace corvella {
namespace {

using namespace Qt::StringLiterals;

// Keeps the order of the rows, so comparing the result checks the order as well as the apps.
std::vector<std::string> bundleIDs(const std::vector<OnboardingAppRow*>& rows)
{
    std::vector<std::string> result;
    for (const OnboardingAppRow* row : rows) {
        result.push_back(row->bundleID());
    }
    return result;
}

// The apps the step is expected to show, in store order. A shorter list is returned whole: three
// apps give three IDs.
std::vector<std::string> firstSix(const std::vector<ManagedApp>& apps)
{
    std::vector<std::string> result;
    for (std::size_t index = 0; index < std::min<std::size_t>(apps.size(), 6); ++index) {
        result.push_back(apps[index].bundleID);
    }
    return result;
}

class OnboardingSetupStepTest : public test::OnboardingViewTest {
protected:
    OnboardingSetupStep& setupStep()
    {
        auto* step = qobject_cast<OnboardingSetupStep*>(root->stepView());
        EXPECT_NE(step, nullptr);
        return *step;
    }

    // Searches the current rows on each call. A rebuild deletes the old rows, so a reference from
    // before runQueuedCalls() may no longer be valid after it.
    OnboardingAppRow& row(const std::string& bundleID)
    {
        const auto& rows = setupStep().rows();
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [&](const OnboardingAppRow* row) { return row->bundleID() == bundleID; });
        EXPECT_NE(found, rows.end()) << bundleID;
        return **found;
    }

    test::AnimationsOff animationsOff;
};

TEST_F(OnboardingSetupStepTest, ItOffersTheFirstSixAvailableAppsTwoPerRow)
{
    // With six apps or fewer, the cut at six would not be tested.
    ASSERT_GT(store->availableTerminals().size(), 6u);
    present(2);
    const auto& rows = setupStep().rows();

    EXPECT_EQ(bundleIDs(rows), firstSix(store->availableTerminals()));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(rows[index]->isEnabledApp(), store->enabledBundleIDs().contains(rows[index]->bundleID()));
        const QPoint place = rows[index]->mapTo(&setupStep(), QPoint());
        // index % 2 is the top row of the same column, and index - index % 2 is the left row on
        // the same line. Row 5 is compared with row 1 for x and with row 4 for y.
        EXPECT_EQ(place.x(), rows[index % 2]->mapTo(&setupStep(), QPoint()).x()) << "row " << index;
        EXPECT_EQ(place.y(), rows[index - index % 2]->mapTo(&setupStep(), QPoint()).y()) << "row " << index;
    }
    // The loop would also pass if all rows lay on one spot, so the columns and lines are shown to
    // be apart.
    EXPECT_LT(rows[0]->x(), rows[1]->x());
    EXPECT_LT(rows[0]->y(), rows[2]->y());
    EXPECT_TRUE(test::showsLabel(setupStep(), u"Choose Your Apps"_s));
}

TEST_F(OnboardingSetupStepTest, AnOddCountLeavesTheLastAppAloneInTheLeftColumn)
{
    // One enabled app and two other installed ones, none of them running, make three available
    // apps.
    store->setEnabledBundleIDs({"com.mitchellh.ghostty"});
    store->setInstalledBundleIDs({"com.apple.Terminal", "com.googlecode.iterm2"});
    store->setRunningBundleIDs({});
    present(2);
    const auto& rows = setupStep().rows();

    ASSERT_EQ(rows.size(), 3u);
    // Index 2 is even, so the third app starts a new line in the left column.
    EXPECT_EQ(rows[2]->x(), rows[0]->x());
    EXPECT_GT(rows[2]->y(), rows[0]->y());
}

TEST_F(OnboardingSetupStepTest, TappingAnAppAsksToToggleIt)
{
    present(2);
    OnboardingAppRow& last = *setupStep().rows().back();
    const std::string bundleID = last.bundleID();

    test::click(last, QRectF(last.rect()).center());

    // Exactly one request goes out, naming the app of the row that was clicked.
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"triggerToggleTerminal(" + bundleID + ")"});
}

TEST_F(OnboardingSetupStepTest, ARowStaysInPlaceWhenOnlyItsMarkChanges)
{
    // Terminal, enabled but not running, stays sixth when it is disabled.
    const std::string terminal = "com.apple.Terminal";
    // Changes a copy of the set and hands it back whole, because the rows follow the store's
    // setter.
    const auto disableTerminal = [this, terminal] {
        auto enabled = store->enabledBundleIDs();
        enabled.erase(terminal);
        store->setEnabledBundleIDs(enabled);
    };
    const std::vector<std::string> order = firstSix(store->availableTerminals());
    present(2);
    // A copy of the pointers, not a reference, or the comparison at the end would hold the list
    // against itself.
    const std::vector<OnboardingAppRow*> before = setupStep().rows();
    // Runs inside the click and answers the request as the app would. The assertion guards the
    // premise: if disabling Terminal changed the order, a rebuild would be right.
    delegate.onCall = [&](const std::string&) {
        disableTerminal();
        ASSERT_EQ(firstSix(store->availableTerminals()), order);
    };

    OnboardingAppRow& terminalRow = row(terminal);
    test::click(terminalRow, QRectF(terminalRow.rect()).center());
    // The mark follows the store during the click, before any queued call has run.
    EXPECT_FALSE(terminalRow.isEnabledApp());
    test::runQueuedCalls();

    // Pointers are compared, so rows rebuilt with the same apps would fail. The queue was emptied
    // first to give a pending rebuild its chance.
    EXPECT_EQ(setupStep().rows(), before);
}

TEST_F(OnboardingSetupStepTest, RowsAreRebuiltInTheNewOrderAfterTheClickThatResortedThem)
{
    present(2);
    // Unlike Terminal above, this app loses its place when it is disabled, which forces a rebuild.
    delegate.onCall = [this](const std::string&) {
        auto enabled = store->enabledBundleIDs();
        enabled.erase("com.mitchellh.ghostty");
        store->setEnabledBundleIDs(enabled);
    };
    // A QPointer becomes null when its widget is deleted, which lets the test see when that
    // happens.
    QPointer<OnboardingAppRow> clicked = &row("com.mitchellh.ghostty");

    test::click(*clicked, QRectF(clicked->rect()).center());
    ASSERT_TRUE(clicked); // never deleted inside its own click
    EXPECT_FALSE(clicked->isEnabledApp());
    test::runQueuedCalls();

    // The old row is gone only now that the queued rebuild and the deferred deletion have run.
    EXPECT_FALSE(clicked);
    EXPECT_EQ(bundleIDs(setupStep().rows()), firstSix(store->availableTerminals()));
    EXPECT_FALSE(row("com.mitchellh.ghostty").isEnabledApp());
}

TEST_F(OnboardingSetupStepTest, TheSwitchAsksForTheOppositeAndFlipsOnlyWithTheStore)
{
    store->setLaunchAtLogin(false);
    present(2);
    GlassSwitch& login = setupStep().launchAtLoginSwitch();
    ASSERT_FALSE(login.isOn());

    test::click(login, QPointF(8, 8));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"triggerSetLaunchAtLogin(true)"});
    // The delegate only records the request, so the switch has to stay off until the store
    // changes.
    EXPECT_FALSE(login.isOn());

    store->setLaunchAtLogin(true);
    EXPECT_TRUE(login.isOn());
    test::click(login, QPointF(8, 8));
    // The request is the opposite of the value now shown, so it turns to false once the switch is
    // on.
    EXPECT_EQ(delegate.calls.back(), "triggerSetLaunchAtLogin(false)");
}

TEST_F(OnboardingSetupStepTest, TheFourShortcutsShowTheStoresLabelsAndFollowThem)
{
    present(2);
    const auto& badges = setupStep().shortcutBadges();
    // The badges come in the order tile, zoom, promote, rotate, so badges[1] below is the zoom
    // shortcut.
    const std::vector<std::string> expected{store->tileShortcutLabel(), store->zoomShortcutLabel(),
                                            store->promoteShortcutLabel(), store->rotateShortcutLabel()};
    for (std::size_t index = 0; index < badges.size(); ++index) {
        EXPECT_EQ(badges[index]->label().toStdString(), expected[index]);
    }
    for (const QString& caption : {u"Tile"_s, u"Zoom"_s, u"Slot 1"_s, u"Rotate"_s, u"Login"_s}) {
        EXPECT_TRUE(test::showsLabel(setupStep(), caption)) << caption.toStdString();
    }

    HotKeyBindings bindings = store->shortcuts();
    bindings[HotKeyAction::zoom] = KeyCombo{6, 4096 | 256}; // Ctrl+Super+Z
    store->setShortcuts(bindings);
    // The same badge object gets the new label, with no queued calls in between.
    EXPECT_EQ(badges[1]->label(), u"Ctrl+Super+Z"_s);
}

TEST_F(OnboardingSetupStepTest, TheKeyCapsKeepTheirWholeLabelsInsideTheWindow)
{
    HotKeyBindings bindings = store->shortcuts();
    // Three modifiers make a long label, which puts the row of key caps under pressure for width.
    bindings[HotKeyAction::rotate] = KeyCombo{15, 4096 | 2048 | 512}; // Ctrl+Alt+Shift+R
    store->setShortcuts(bindings);
    present(2);

    // The window keeps its size; its content does not push it wider.
    const QRect window(QPoint(0, 0), OnboardingRootView::contentSize);
    // A layout whose minimum is wider than the window would have enlarged the view.
    EXPECT_EQ(root->size(), window.size());
    for (const KeycapBadge* badge : setupStep().shortcutBadges()) {
        // A badge narrower than its size hint would cut its label short.
        EXPECT_GE(badge->width(), badge->sizeHint().width()) << badge->label().toStdString();
        // The badge's rectangle is moved into the root view's coordinates so that it can be
        // compared with the window.
        const QRect frame(badge->mapTo(root.get(), QPoint(0, 0)), badge->rect().size());
        EXPECT_TRUE(window.contains(frame)) << badge->label().toStdString();
    }
}

TEST(OnboardingAppRowLook, AnEnabledAppIsTintedOnDarkAndNearWhiteOnLight)
{
    test::AnimationsOff animationsOff;
    const std::string ghostty = "com.mitchellh.ghostty";
    const QColor accent = CorvellaPalette::terminalAccent(ghostty);
    const QColor background = QColor(40, 40, 40);
    // Inside the rounded fill, clear of the outline, the icon and the name.
    const auto fill = [&](bool enabled, ColorScheme scheme) {
        OnboardingAppRow row(ghostty, u"Ghostty"_s, enabled, scheme);
        return test::render(row, QSize(200, 31), background).pixelColor(150, 3);
    };

    // Expected colors are blended over the same background as the rendered row: here the app's
    // accent at 0.16.
    EXPECT_TRUE(test::colorNear(fill(true, ColorScheme::dark),
                                test::over(SystemColors::withOpacity(accent, 0.16), background)));
    // White at 0.92 over gray 40 gives about 238 per channel (0.92 × 255 + 0.08 × 40), and the
    // accent plays no part.
    EXPECT_TRUE(
        test::colorNear(fill(true, ColorScheme::light), test::over(QColor::fromRgbF(1, 1, 1, 0.92f), background)));
    // A disabled app gets a faint fill of the primary color, not of its accent.
    EXPECT_TRUE(test::colorNear(
        fill(false, ColorScheme::dark),
        test::over(SystemColors::withOpacity(SystemColors::primary(ColorScheme::dark), 0.045), background)));
}

} // namespace
} // namespace corvella
