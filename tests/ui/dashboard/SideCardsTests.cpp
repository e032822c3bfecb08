/*
 * Tests the cards beside the main dashboard content through a real view built on a sample store.
 * Store changes drive what the cards show, while clicks end up as text entries in the delegate's
 * call list, so each direction is checked on its own. Where a test changes the store after the
 * view exists, it calls settle() before it looks at the cards again. Drawing is checked by
 * comparing frames or by sampling rendered pixels.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "DashboardTestSupport.h"
#include "ui/dashboard/AccessibilityBannerView.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/DisplayTopologyCanvas.h"
#include "ui/dashboard/DisplayTopologyCard.h"
#include "ui/dashboard/ShortcutsSummaryCard.h"
#include "ui/design/PlainButton.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DisplayTopology.h"
#include "ui/design/SystemColors.h"

// The shortcuts summary, the Accessibility banner and the display topology.

namespace corvella::test {
namespace {

using Row = ShortcutsSummaryCard::Row;

TEST(ShortcutsSummary, TheFourMainCommandsAreListedWithTheirKeysAndRefusals)
{
    const HotKeyBindings defaults = defaultHotKeyBindings();
    EXPECT_EQ(ShortcutsSummaryCard::rows({defaults, {}}),
              (std::vector<Row>{{HotKeyAction::tile, "Tile", "Ctrl+Alt+6", false},
                                {HotKeyAction::zoom, "Zoom", "Ctrl+Alt+Z", false},
                                {HotKeyAction::promote, "Slot 1", "Ctrl+Alt+1", false},
                                {HotKeyAction::rotate, "Rotate", "Ctrl+Alt+R", false}}));

    // Works on a copy so that only the zoom binding is missing. Its row must survive with a dash,
    // since the checks below find rows by position.
    HotKeyBindings missingZoom = defaults;
    missingZoom.erase(HotKeyAction::zoom);
    // One refused action has a row and the other has none, so this shows both that a refusal marks
    // its row and that it cannot create one.
    const std::vector<Row> rows =
        ShortcutsSummaryCard::rows({missingZoom, {HotKeyAction::rotate, HotKeyAction::cycleLayout}});
    EXPECT_EQ(rows[1].keycap, QStringLiteral("—"));
    EXPECT_FALSE(rows[1].isRefused);
    EXPECT_TRUE(rows[3].isRefused);
    EXPECT_EQ(rows.size(), 4u) << "a refused action of no row adds none";
}

// Loads the bento sample with three windows into the store before a test makes its view, and finds
// the cards inside that view.
class SideCards : public DashboardTest {
protected:
    SideCards() { useSample(PopoverViewMode::bento, LayoutPreset::adaptiveGrid, 3); }

    ShortcutsSummaryCard& shortcutsOf(const CorvellaDashboardView& view)
    {
        return cardIn<ShortcutsSummaryCard>(*view.body().shortcutsSummary());
    }
    DisplayTopologyCard& topologyOf(const CorvellaDashboardView& view)
    {
        return cardIn<DisplayTopologyCard>(*view.body().displayTopology());
    }
};

// Whether the list paints the orange warning in its row `index`, left of the
// key caps, which all end at the same edge.
bool paintsWarningIn(QWidget& list, std::size_t index, std::size_t rowCount, ColorScheme scheme)
{
    const QImage image = render(list, list.size());
    // Rows are separated by 4.5, with no gap after the last, so one extra gap makes every row take
    // the same pitch. With a height of 93.5 and four rows the pitch is 24.5, and row 1 is scanned
    // from 24 up to, but not including, 44.
    const double rowPitch = (list.height() + 4.5) / double(rowCount);
    const int top = int(double(index) * rowPitch);
    const int bottom = int(double(index) * rowPitch + rowPitch - 4.5);
    const QColor orange = SystemColors::orange(scheme);
    for (int y = top; y < bottom; ++y) {
        // Only the right half is scanned, so orange in the left half of a row would not count as a
        // warning.
        for (int x = list.width() / 2; x < list.width(); ++x) {
            if (colorNear(image.pixelColor(x, y), orange, 24)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(SideCards, ARefusedShortcutShowsTheOrangeWarningAndCustomizeOpensTheSettings)
{
    store->setShortcutConflicts({HotKeyAction::zoom});
    const auto view = makeView();
    ShortcutsSummaryCard& card = shortcutsOf(*view);
    // Row 0 is the control: without it, orange painted in every row would pass too.
    EXPECT_FALSE(paintsWarningIn(card.list(), 0, 4, ColorScheme::dark));
    EXPECT_TRUE(paintsWarningIn(card.list(), 1, 4, ColorScheme::dark));

    clickCentre(card.customizeButton());
    EXPECT_EQ(delegate.calls, Calls{"triggerOpenSettings(shortcuts)"});
}

TEST_F(SideCards, WithoutAWindowManagerTheBannerSaysSoChecksAgainPerClickAndLeavesOnceOneRuns)
{
    // Set before the view is made, so the banner has to be there from the start and not just after
    // a change.
    store->setIsTrusted(false);
    const auto view = makeView();
    AccessibilityBannerSlot& slot = view->body().accessibilityBanner();
    ASSERT_FALSE(slot.isHidden());
    AccessibilityBannerView& banner = cardIn<AccessibilityBannerView>(slot);
    QStringList texts;
    for (const DashboardLabel* label : banner.findChildren<DashboardLabel*>()) {
        texts << label->text();
    }
    // The comparison depends on order as well as wording: the title label must be found before the
    // explanation.
    EXPECT_EQ(texts, (QStringList{"No Window Manager Running", "Start an EWMH window manager to position windows."}));
    EXPECT_EQ(banner.enableButton().text(), QStringLiteral("Check Again"));

    // Two clicks must give two requests, so the button may not disable itself or swallow repeats
    // after the first.
    clickCentre(banner.enableButton());
    clickCentre(banner.enableButton());
    EXPECT_EQ(delegate.calls, (Calls{"requestAccess()", "requestAccess()"}));
    settle();
    // Asking for access does not dismiss the banner. It goes once the store reports trust, as the
    // next step shows.
    EXPECT_FALSE(slot.isHidden());

    store->setIsTrusted(true);
    settle();
    EXPECT_TRUE(slot.isHidden());
}

TEST_F(SideCards, TheTopologyCanvasDrawsTheDisplaysOnTheSharedFit)
{
    const auto view = makeView();
    DisplayTopologyCanvas& canvas = topologyOf(*view).canvas();
    EXPECT_EQ(canvas.height(), 62);
    // The frames must match the shared calculation exactly, for the canvas's real size, so the
    // card may not add an offset or scale of its own.
    EXPECT_EQ(canvas.tileFrames(),
              DisplayTopology::tileFrames(store->displays(), QSizeF(canvas.size()), DisplayTopology::dashboardCanvas));

    // The active studio display is outlined in the brand colour.
    const QImage image = render(canvas, canvas.size());
    // The sample point lies 0.6 inside the left edge at mid-height, where the outline runs. The
    // colour tolerance of 20 leaves room for smoothing at the edge.
    const QRectF studio = canvas.tileFrames()[0];
    EXPECT_TRUE(colorNear(image.pixelColor(QPointF(studio.left() + 0.6, studio.center().y()).toPoint()),
                          CorvellaPalette::brand().base, 20));
}

TEST_F(SideCards, AClickOnADisplayInTheMapOrTheListPinsItEvenWhenItIsTheTarget)
{
    const auto view = makeView();
    DisplayTopologyCard& card = topologyOf(*view);
    DisplayTopologyCanvas& canvas = card.canvas();

    click(canvas, canvas.tileFrames()[1].center());
    click(canvas, canvas.tileFrames()[0].center());
    // This point lies outside the tiles and must send nothing, which is why four clicks give three
    // calls.
    click(canvas, QPointF(2, 2));
    // Stops the test here if the count is off, because the next line indexes the rows.
    ASSERT_EQ(card.rows().size(), 2u);
    clickCentre(*card.rows()[1]);
    EXPECT_EQ(delegate.calls,
              (Calls{"triggerChoosePinnedDisplay(PREVIEW-BUILTIN, Built-in Retina)",
                     "triggerChoosePinnedDisplay(PREVIEW-STUDIO, Studio Display)",
                     "triggerChoosePinnedDisplay(PREVIEW-BUILTIN, Built-in Retina)"}));
}

TEST_F(SideCards, TheHeaderButtonReturnsToAutomaticAndSaysWhichChoiceHolds)
{
    const auto view = makeView();
    DisplayTopologyCard& card = topologyOf(*view);
    EXPECT_EQ(card.autoButton().text(), QStringLiteral("Auto (Ext)"));
    // The blue text marks automatic choice as the one in force. Once a display is pinned, the same
    // button turns to the secondary colour.
    EXPECT_EQ(card.autoButton().look().foreground, CorvellaPalette::accentTextBlue(ColorScheme::dark));
    EXPECT_TRUE(card.rows()[0]->isActive());
    EXPECT_FALSE(card.rows()[1]->isActive());
    clickCentre(card.autoButton());

    // Pinned to a display that is gone: nothing is active.
    store->setDisplayPreference(DisplayPreference::pinned("GONE", "Projector"));
    // Both store changes are made before a single settle(), so the card is judged on the final
    // state.
    store->setActiveDisplay(std::nullopt);
    settle();
    EXPECT_EQ(card.autoButton().text(), QStringLiteral("Use Auto"));
    EXPECT_EQ(card.autoButton().look().foreground, SystemColors::secondary(ColorScheme::dark));
    EXPECT_FALSE(card.rows()[0]->isActive());
    EXPECT_FALSE(card.rows()[1]->isActive());
    // The button sends the same request in both states, so the list below holds it twice.
    clickCentre(card.autoButton());
    EXPECT_EQ(delegate.calls, (Calls{"triggerChooseAutomaticDisplay()", "triggerChooseAutomaticDisplay()"}));
}

TEST_F(SideCards, WithoutDisplaysTheCardKeepsItsMapAndButtonButListsNothing)
{
    // Emptied before the view is made, so the card must cope with having no displays while it is
    // being built.
    store->setDisplays({});
    store->setActiveDisplay(std::nullopt);
    const auto view = makeView();
    DisplayTopologyCard& card = topologyOf(*view);
    EXPECT_TRUE(card.rows().empty());
    EXPECT_TRUE(card.canvas().tileFrames().empty());
    // With no tiles there is nothing to hit, so this click must leave no call and the button's
    // request stands alone.
    clickCentre(card.canvas());
    clickCentre(card.autoButton());
    EXPECT_EQ(delegate.calls, Calls{"triggerChooseAutomaticDisplay()"});
}

} // namespace
} // namespace corvella::test
