/*
 * Checks the dashboard header from both sides: how its status line, dot, pills and tile button
 * follow the store, and which commands its controls send to the recording delegate. Status text
 * and dot colour are checked through static functions as well as on the live view, so the priority
 * rules can be tested apart from the painting. Store changes are read back without settle(), which
 * means the header has to update as soon as the store does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "DashboardTestSupport.h"
#include "ui/dashboard/DashboardHeaderView.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/PopoverModeSwitcher.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"

namespace corvella::test {
namespace {

using Header = DashboardTest;

// A store state and the status text it must give. The change is applied after the view exists, so
// the label has to react to it and not merely start out right.
struct StatusCase {
    const char* expected;
    std::function<void(CorvellaStore&)> arrange;
};

TEST_F(Header, StatusLineFollowsTheFirstMatchingState)
{
    // Ordered from the highest priority to the lowest. The first two cases also set a zoomed
    // window, so they fail if zoom is looked at before trust or before the missing display.
    const StatusCase cases[] = {
        {"Window manager needed",
         [](CorvellaStore& state) {
             state.setIsTrusted(false);
             state.setZoomedWindowID(101);
         }},
        {"Display disconnected",
         [](CorvellaStore& state) {
             state.setActiveDisplay(std::nullopt);
             state.setZoomedWindowID(101);
         }},
        {"Zoomed · Ctrl+Alt+Z to restore", [](CorvellaStore& state) { state.setZoomedWindowID(101); }},
        {"Auto · 0/4 panes",
         [](CorvellaStore& state) {
             // With no slots the second number still comes from the preset: a 2×2 grid gives 0/4.
             state.setSlots({});
             state.setLayoutPreset(LayoutPreset::grid2x2);
         }},
        {"Manual · 6/6 panes",
         [](CorvellaStore& state) {
             // This second sample is built just to borrow its six slots. The adaptive grid holds
             // six panes, so the text becomes 6/6, where the three-slot sample would give 3/6.
             auto six = CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::adaptiveGrid, 6);
             state.setSlots(six->slots());
             state.setIsAutomatic(false);
         }},
    };
    for (const StatusCase& c : cases) {
        // A fresh store keeps one case's changes out of the next. The previous view was destroyed
        // at the end of its iteration, so no view outlives the store it was built on. This store
        // has no delegate, which is enough here because nothing is clicked.
        store = CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::adaptiveGrid, 3);
        const auto view = makeView();
        c.arrange(*store);

        EXPECT_EQ(CorvellaDashboardView::headerStatusText(*store).toStdString(), c.expected);
        // Shown at once, without waiting for the next turn.
        EXPECT_EQ(view->header().statusLabel().text().toStdString(), c.expected);
    }
}

TEST_F(Header, StatusDotPutsTrustBeforeZoomBeforeAutomaticTiling)
{
    using Values = DashboardHeaderView::Values;
    // The defaults mean trusted, not zoomed and automatic, so each constant names just what
    // differs. The first two each set a stronger state on top of a weaker one, which is what shows
    // the order of precedence.
    const Values untrustedAndZoomed{.isTrusted = false, .isZoomed = true};
    const Values zoomedAndAutomatic{.isZoomed = true};
    const Values automatic{};
    const Values manual{.isAutomatic = false};
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        const bool dark = scheme == ColorScheme::dark;
        EXPECT_EQ(DashboardHeaderView::statusDotColor(untrustedAndZoomed, scheme),
                  (dark ? CorvellaPalette::crimson() : CorvellaPalette::crimsonLight()).base);
        EXPECT_EQ(DashboardHeaderView::statusDotColor(zoomedAndAutomatic, scheme),
                  (dark ? CorvellaPalette::amber() : CorvellaPalette::amberLight()).base);
        EXPECT_EQ(DashboardHeaderView::statusDotColor(automatic, scheme),
                  (dark ? CorvellaPalette::emerald() : CorvellaPalette::emeraldLight()).base);
        EXPECT_EQ(DashboardHeaderView::statusDotColor(manual, scheme),
                  SystemColors::withOpacity(SystemColors::secondary(scheme), 0.6));
    }
}

TEST_F(Header, StatusDotIsPaintedInItsColour)
{
    const auto view = makeView(ColorScheme::light);
    // Changed after the view was shown, so the picture below has to use the new state and not the
    // one the header was built with.
    store->setIsTrusted(false);
    DashboardHeaderView& header = view->header();

    const QImage image = render(header, header.size(), Qt::white);

    // The dot sits left of the status text, centred on its line.
    const QRect text = header.statusLabel().geometry();
    // The sample point is eight pixels left of the text: a label starting at x = 20 is sampled at
    // x = 12.
    const QPoint dot(text.left() - 5 - 3, text.center().y());
    EXPECT_TRUE(colorNear(image.pixelColor(dot), CorvellaPalette::crimsonLight().base, 24));
}

TEST_F(Header, ModeSwitcherSendsTheTappedModeAlsoWhenSelected)
{
    const auto view = makeView();
    PopoverModeSwitcher& switcher = view->header().modeSwitcher();

    // The sample store is already in compact mode, so this taps the selected segment, which must
    // still send its command.
    click(switcher, PopoverModeSwitcher::segmentRect(PopoverViewMode::compact).center());
    click(switcher, PopoverModeSwitcher::segmentRect(PopoverViewMode::bento).center());

    EXPECT_EQ(delegate.calls, (Calls{"triggerSetViewMode(compact)", "triggerSetViewMode(bento)"}));
    EXPECT_EQ(PopoverModeSwitcher::toolTip(PopoverViewMode::bento),
              QStringLiteral("Bento — Wide 2-column command center with display map & terminals"));
}

TEST_F(Header, PillsSendTheNegationOfTheStoreAndTheTileButtonTiles)
{
    store->setShowMenuBarCount(false);
    const auto view = makeView();
    DashboardHeaderView& header = view->header();

    clickCentre(header.paneCountPill());
    clickCentre(header.studioPill());
    clickCentre(header.tileButton());
    // The earlier click on this pill sent true without changing the store. Only this line makes
    // the next click send false; a pill that kept its own toggle state could not be told apart
    // without it.
    store->setShowStudioDrawer(true);
    clickCentre(header.studioPill());

    EXPECT_EQ(delegate.calls, (Calls{"triggerSetShowMenuBarCount(true)", "triggerSetShowStudioDrawer(true)",
                                     "tileNow()", "triggerSetShowStudioDrawer(false)"}));
}

TEST_F(Header, PillsAndToolTipsFollowTheStoreInPlace)
{
    const auto view = makeView();
    DashboardHeaderView& header = view->header();
    EXPECT_EQ(header.paneCountPill().look().fill, CorvellaPalette::selectionBlueFill(ColorScheme::dark));
    EXPECT_EQ(header.paneCountPill().toolTip(), QStringLiteral("Pane count in tray: Shown (click to hide)"));
    EXPECT_EQ(header.tileButton().toolTip(), QStringLiteral("Tile windows now (Ctrl+Alt+6)"));

    store->setShowMenuBarCount(false);
    store->setShortcuts({});

    EXPECT_EQ(header.paneCountPill().look().foreground, SystemColors::secondary(ColorScheme::dark));
    EXPECT_EQ(header.paneCountPill().toolTip(), QStringLiteral("Pane count in tray: Hidden (click to show)"));
    EXPECT_EQ(header.studioPill().look().foreground, SystemColors::primary(ColorScheme::dark));
}

TEST_F(Header, TileButtonSpinsOnlyWhileTilingWithAnimationsOn)
{
    const auto view = makeView();
    DashboardHeaderView& header = view->header();

    store->setIsTiling(true);
    // The fixture's animationsOff member is in force until the test turns animations on below.
    EXPECT_FALSE(header.isSpinning()) << "animations are off";
    // Tiling goes back to false first, so that the next true is a real change, made with
    // animations on.
    store->setIsTiling(false);

    Motion::setAnimationsEnabled(true);
    store->setIsTiling(true);
    EXPECT_TRUE(header.isSpinning());
    store->setIsTiling(false);
    EXPECT_FALSE(header.isSpinning());
}

TEST_F(Header, WithoutADelegateEveryControlDoesNothing)
{
    // Clicks with no delegate must be harmless; the recorder stays empty because it is no longer
    // attached.
    store->setDelegate(nullptr);
    const auto view = makeView();
    DashboardHeaderView& header = view->header();

    click(header.modeSwitcher(), PopoverModeSwitcher::segmentRect(PopoverViewMode::bento).center());
    clickCentre(header.paneCountPill());
    clickCentre(header.studioPill());
    clickCentre(header.tileButton());

    EXPECT_TRUE(delegate.calls.empty());
}

} // namespace
} // namespace corvella::test
