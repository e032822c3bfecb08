/*
 * Checks the card that maps the connected displays, lists them in rows and offers a button back to
 * automatic choice. The fixture swaps in a bento store before any view is made, and each test then
 * reaches the card through the view's body. Clicks are compared with the recorded commands, while
 * changes made to the store after the view exists are read after settle().
 */
#include <gtest/gtest.h>

#include <QImage>

#include "DashboardTestSupport.h"
#include "ui/dashboard/DisplayTopologyCanvas.h"
#include "ui/dashboard/DisplayTopologyCard.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DisplayTopology.h"
#include "ui/design/PlainButton.h"
#include "ui/design/SystemColors.h"

namespace corvella::test {
namespace {

class TopologyCard : public DashboardTest {
protected:
    // The base constructor has already made a compact sample; this replaces it while no view
    // refers to it yet.
    TopologyCard() { useSample(PopoverViewMode::bento, LayoutPreset::adaptiveGrid, 3); }

    DisplayTopologyCard& topologyOf(const CorvellaDashboardView& view)
    {
        // The slot comes as a pointer and is dereferenced unchecked, so this helper is for views
        // whose body has a topology slot, as the bento sample's does.
        return cardIn<DisplayTopologyCard>(*view.body().displayTopology());
    }
};

TEST_F(TopologyCard, TheTopologyCanvasDrawsTheDisplaysOnTheSharedFit)
{
    const auto view = makeView();
    DisplayTopologyCanvas& canvas = topologyOf(*view).canvas();
    EXPECT_EQ(canvas.height(), 62);
    // The expected frames come from the shared function at the canvas's real size, so this pins
    // the use of that fit and not particular coordinates.
    EXPECT_EQ(canvas.tileFrames(),
              DisplayTopology::tileFrames(store->displays(), QSizeF(canvas.size()), DisplayTopology::dashboardCanvas));

    // The active studio display is outlined in the brand colour.
    const QImage image = render(canvas, canvas.size());
    // Tile 0 is the studio display, and sampling 0.6 inside its left edge hits the outline, not
    // the fill.
    const QRectF studio = canvas.tileFrames()[0];
    EXPECT_TRUE(colorNear(image.pixelColor(QPointF(studio.left() + 0.6, studio.center().y()).toPoint()),
                          CorvellaPalette::brand().base, 20));
}

TEST_F(TopologyCard, AClickOnADisplayInTheMapOrTheListPinsItEvenWhenItIsTheTarget)
{
    const auto view = makeView();
    DisplayTopologyCard& card = topologyOf(*view);
    DisplayTopologyCanvas& canvas = card.canvas();

    click(canvas, canvas.tileFrames()[1].center());
    click(canvas, canvas.tileFrames()[0].center());
    // This point lies outside both tiles and must send nothing: four clicks in this test, three
    // recorded calls.
    click(canvas, QPointF(2, 2));
    ASSERT_EQ(card.rows().size(), 2u);
    clickCentre(*card.rows()[1]);
    EXPECT_EQ(delegate.calls,
              (Calls{"triggerChoosePinnedDisplay(PREVIEW-BUILTIN, Built-in Retina)",
                     "triggerChoosePinnedDisplay(PREVIEW-STUDIO, Studio Display)",
                     "triggerChoosePinnedDisplay(PREVIEW-BUILTIN, Built-in Retina)"}));
}

TEST_F(TopologyCard, TheHeaderButtonReturnsToAutomaticAndSaysWhichChoiceHolds)
{
    const auto view = makeView();
    DisplayTopologyCard& card = topologyOf(*view);
    EXPECT_EQ(card.autoButton().text(), QStringLiteral("Auto (Ext)"));
    EXPECT_EQ(card.autoButton().look().foreground, CorvellaPalette::accentTextBlue(ColorScheme::dark));
    EXPECT_TRUE(card.rows()[0]->isActive());
    EXPECT_FALSE(card.rows()[1]->isActive());
    // Automatic is already in force here, yet the click must still be sent.
    clickCentre(card.autoButton());

    // Pinned to a display that is gone: nothing is active.
    store->setDisplayPreference(DisplayPreference::pinned("GONE", "Projector"));
    store->setActiveDisplay(std::nullopt);
    // The card takes up store changes in a queued refresh, so its texts and rows are current only
    // after this.
    settle();
    EXPECT_EQ(card.autoButton().text(), QStringLiteral("Use Auto"));
    EXPECT_EQ(card.autoButton().look().foreground, SystemColors::secondary(ColorScheme::dark));
    EXPECT_FALSE(card.rows()[0]->isActive());
    EXPECT_FALSE(card.rows()[1]->isActive());
    clickCentre(card.autoButton());
    EXPECT_EQ(delegate.calls, (Calls{"triggerChooseAutomaticDisplay()", "triggerChooseAutomaticDisplay()"}));
}

TEST_F(TopologyCard, WithoutDisplaysTheCardKeepsItsMapAndButtonButListsNothing)
{
    store->setDisplays({});
    store->setActiveDisplay(std::nullopt);
    const auto view = makeView();
    DisplayTopologyCard& card = topologyOf(*view);
    EXPECT_TRUE(card.rows().empty());
    EXPECT_TRUE(card.canvas().tileFrames().empty());
    // With no tiles there is nothing to hit, so only the button's command is recorded.
    clickCentre(card.canvas());
    clickCentre(card.autoButton());
    EXPECT_EQ(delegate.calls, Calls{"triggerChooseAutomaticDisplay()"});
}

} // namespace
} // namespace corvella::test
