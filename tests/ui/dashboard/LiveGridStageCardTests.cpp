/*
 * Checks the live grid card: its display header, the picker's menu, and the hint, occupancy and
 * accent around the stage. What the card shows is worked out from the store together with the
 * preset hovered in the dashboard view, and it arrives through a queued refresh, so tests change
 * either source, call settle() and then read. An open picker menu holds that refresh back until it
 * closes. Tests that open the menu close it themselves.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DashboardTestSupport.h"
#include "ui/QueuedRefresh.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/DisplayPickerPill.h"
#include "ui/dashboard/LiveGridStageCard.h"
#include "ui/dashboard/MonitorStageCanvas.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"

namespace corvella::test {
namespace {

class StageCard : public DashboardTest {
protected:
    LiveGridStageCard& cardOf(const CorvellaDashboardView& view)
    {
        return cardIn<LiveGridStageCard>(view.body().liveGridStage());
    }

    // A menu entry cut down to what the tests compare. The defaulted equality lets a whole menu be
    // checked against a literal list.
    struct MenuItem {
        std::string text;
        bool checked;

        friend bool operator==(const MenuItem&, const MenuItem&) = default;
    };

    static std::vector<MenuItem> items(const QMenu& menu)
    {
        std::vector<MenuItem> result;
        for (const QAction* action : menu.actions()) {
            // A separator has no text worth comparing, so it is given a dash, which keeps its
            // place in the list and the indexes after it.
            result.push_back({action->isSeparator() ? "—" : action->text().toStdString(), action->isChecked()});
        }
        return result;
    }
};

TEST_F(StageCard, TheHeaderNamesTheActiveDisplayWithItsTruncatedSize)
{
    DisplayInfo builtIn = store->displays()[1];
    // A half is what separates truncating from rounding: 982.5 has to read 982, where rounding up
    // would give 983.
    builtIn.frame.height = 982.5;
    // The list and the active display are set separately, so the altered copy has to go into both.
    store->setDisplays({store->displays()[0], builtIn});
    store->setActiveDisplay(builtIn);
    const auto view = makeView();
    LiveGridStageCard& card = cardOf(*view);

    EXPECT_EQ(card.displaySymbol().look().symbol, "laptopcomputer");
    EXPECT_EQ(card.displayName().text(), QStringLiteral("Built-in Retina"));
    EXPECT_FALSE(card.resolutionBadge().isHidden());
    EXPECT_EQ(card.resolutionBadge().text(), QStringLiteral("1512×982"));
    EXPECT_TRUE(card.customBadge().isHidden());

    store->setActiveDisplay(store->displays()[0]);
    // The custom badge follows this flag, not the display, so it is set along with the switch to
    // the other display.
    store->setActiveDisplayHasCustomProfile(true);
    settle();
    EXPECT_EQ(card.displaySymbol().look().symbol, "display");
    EXPECT_EQ(card.resolutionBadge().text(), QStringLiteral("2560×1440"));
    EXPECT_FALSE(card.customBadge().isHidden());
}

TEST_F(StageCard, WithoutAnActiveDisplayItReadsNoDisplayAndThePickerStillListsEveryDisplay)
{
    // The preference names a display that is not connected. The pill must still say Pinned, and no
    // menu entry may be checked, the automatic one included.
    store->setDisplayPreference(DisplayPreference::pinned("GONE", "Projector"));
    store->setActiveDisplay(std::nullopt);
    const auto view = makeView();
    LiveGridStageCard& card = cardOf(*view);

    EXPECT_EQ(card.displaySymbol().look().symbol, "display");
    EXPECT_EQ(card.displayName().text(), QStringLiteral("No Display"));
    EXPECT_TRUE(card.resolutionBadge().isHidden());

    DisplayPickerPill& picker = card.displayPicker();
    EXPECT_EQ(picker.labelText(), QStringLiteral("Pinned"));
    // The click returns with the menu still open, so its entries can be read before the test
    // closes it.
    clickCentre(picker);
    ASSERT_NE(picker.menu(), nullptr);
    EXPECT_EQ(items(*picker.menu()),
              (std::vector<MenuItem>{{"Automatic (Prefer External)", false},
                                     {"—", false},
                                     {"Studio Display (2560×1440)", false},
                                     {"Built-in Retina (1512×982)", false}}));
    picker.menu()->close();
}

TEST_F(StageCard, ThePickerChecksTheChoiceAndSendsIt)
{
    const auto view = makeView();
    DisplayPickerPill& picker = cardOf(*view).displayPicker();
    EXPECT_EQ(picker.labelText(), QStringLiteral("Auto"));
    clickCentre(picker);
    ASSERT_NE(picker.menu(), nullptr);
    EXPECT_EQ(items(*picker.menu())[0], (MenuItem{"Automatic (Prefer External)", true}));
    // Entry 0 is automatic, 1 the separator, 2 the studio display and 3 the built-in one. The
    // studio display is active here, but being active is not being pinned.
    EXPECT_FALSE(items(*picker.menu())[2].checked) << "automatic: no display is checked";
    // Triggering an action runs its command without a mouse click on the menu. The automatic entry
    // is sent although it is already the checked choice.
    picker.menu()->actions()[3]->trigger();
    picker.menu()->actions()[0]->trigger();
    picker.menu()->close();
    EXPECT_EQ(
        delegate.calls,
        (Calls{"triggerChoosePinnedDisplay(PREVIEW-BUILTIN, Built-in Retina)", "triggerChooseAutomaticDisplay()"}));

    // The test sets the pin on the store itself, because the pill and the check marks show the
    // stored preference and not the last entry chosen.
    store->setDisplayPreference(DisplayPreference::pinned("PREVIEW-STUDIO", "Studio Display"));
    settle();
    EXPECT_EQ(picker.labelText(), QStringLiteral("Pinned"));
    clickCentre(picker);
    // The menu is fetched again after the second click; the pointer from the first opening is not
    // reused.
    ASSERT_NE(picker.menu(), nullptr);
    const std::vector<MenuItem> pinned = items(*picker.menu());
    EXPECT_FALSE(pinned[0].checked);
    EXPECT_TRUE(pinned[2].checked);
    EXPECT_FALSE(pinned[3].checked);
    picker.menu()->close();
}

// What the open menu draws in the column left of each item's text, where a
// check mark goes: true for an item that shows anything there, an empty box
// included. Separators read false.
std::vector<bool> marksShown(QMenu& menu)
{
    const QImage picture = menu.grab().toImage();
    std::vector<bool> marks;
    for (QAction* action : menu.actions()) {
        const QRect row = menu.actionGeometry(action);
        // Each row is compared with its own background, taken left of the scanned columns, so a
        // row drawn in a highlight colour does not count as marked.
        const QColor background = picture.pixelColor(row.left() + 2, row.center().y());
        bool shown = false;
        // Three pixels are left out at the top and bottom to keep clear of the row's edges. A row
        // with top 0 and height 24 has bottom() 23, so y runs from 3 to 20. A separator fails the
        // condition at once and stays false.
        for (int y = row.top() + 3; !action->isSeparator() && y <= row.bottom() - 3; ++y) {
            for (int x = row.left() + 4; x < row.left() + 22; ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                // One differing pixel is enough, and later ones cannot undo it. The channel
                // differences are added up: 16 in each gives 48 and does not count, 17 in each
                // gives 51 and does.
                shown = shown || std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
                                         std::abs(pixel.blue() - background.blue()) > 48;
            }
        }
        marks.push_back(shown);
    }
    return marks;
}

TEST_F(StageCard, ThePickersMenuMarksTheChosenItemAlone)
{
    struct Case {
        const char* name;
        DisplayPreference preference;
        // Index into the sample's displays; empty means that no display is active.
        std::optional<int> activeDisplay;
        // The picture is read, not just isChecked(), so an empty box drawn beside an unchecked
        // entry would fail the test as well.
        std::vector<bool> marks;  // automatic, separator, then the two displays
    };
    const std::vector<Case> cases{
        {"automatic", DisplayPreference::automatic({}), 0, {true, false, false, false}},
        {"pinned to the active display", DisplayPreference::pinned("PREVIEW-BUILTIN", "Built-in Retina"), 1,
         {false, false, false, true}},
        {"pinned to a disconnected display", DisplayPreference::pinned("GONE", "Projector"), std::nullopt,
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        // The store is shared by the cases. Preference and active display are both overwritten
        // each time, so nothing carries over from the case before.
        store->setDisplayPreference(c.preference);
        store->setActiveDisplay(c.activeDisplay ? std::optional(store->displays()[std::size_t(*c.activeDisplay)])
                                                : std::nullopt);
        const auto view = makeView();
        DisplayPickerPill& picker = cardOf(*view).displayPicker();
        clickCentre(picker);
        ASSERT_NE(picker.menu(), nullptr) << c.name;
        EXPECT_EQ(marksShown(*picker.menu()), c.marks) << c.name;
        // Closed while the view still exists, since the view goes out of scope at the end of this
        // iteration.
        picker.menu()->close();
    }
}

TEST_F(StageCard, NothingIsRebuiltWhileThePickersMenuIsOpen)
{
    const auto view = makeView();
    LiveGridStageCard& card = cardOf(*view);
    clickCentre(card.displayPicker());
    ASSERT_NE(card.displayPicker().menu(), nullptr);
    EXPECT_TRUE(view->viewRefresh().isHeld());

    store->setActiveDisplay(std::nullopt);
    // The event loop does turn here, yet the held refresh must not run, so the card keeps the old
    // name even though the store has no active display.
    settle();
    EXPECT_EQ(card.displayName().text(), QStringLiteral("Studio Display"));

    card.displayPicker().menu()->close();
    // Closing the menu releases the hold, and the change made meanwhile must not be lost: it shows
    // up after this turn.
    settle();
    EXPECT_FALSE(view->viewRefresh().isHeld());
    EXPECT_EQ(card.displayName().text(), QStringLiteral("No Display"));
}

// One mix of store and hover state with everything the card must derive from it. Emphasis follows
// the preview and amber follows the zoom, so the two flags vary independently.
struct HintCase {
    const char* label;
    std::function<void(CorvellaStore&, CorvellaDashboardView&)> arrange;
    const char* hint;
    const char* occupancy;
    bool emphasised;
    bool amber;
};

TEST_F(StageCard, TheHintOccupancyAndAccentFollowPreviewZoomAndSlots)
{
    const HintCase cases[] = {
        {"slots", {}, "Click to focus · Drag tiles to swap slots", "3/6 panes", false, false},
        {"no slots",
         [](CorvellaStore& state, CorvellaDashboardView&) {
             // With no slots left, the number of places still comes from the preset: 0 of 4 for
             // the 2×2 grid.
             state.setSlots({});
             state.setLayoutPreset(LayoutPreset::grid2x2);
         },
         "Open app windows to populate the live grid", "0/4 panes", false, false},
        {"zoomed", [](CorvellaStore& state, CorvellaDashboardView&) { state.setZoomedWindowID(102); },
         "Zoom active — click any tile or press zoom to restore", "3/6 panes", false, true},
        {"previewing while zoomed",
         [](CorvellaStore& state, CorvellaDashboardView& view) {
             state.setZoomedWindowID(102);
             // Preview and zoom are both on here. The preview wins the hint and the emphasis, and
             // its preset sets the capacity, so three slots read 3/4 and not 3/6, while the accent
             // stays amber for the zoom.
             view.setHoveredPreset(LayoutPreset::grid2x2);
         },
         "Previewing Grid (2×2) — click to apply", "3/4 panes", true, true},
        {"hovering the active preset is no preview",
         [](CorvellaStore&, CorvellaDashboardView& view) { view.setHoveredPreset(LayoutPreset::adaptiveGrid); },
         "Click to focus · Drag tiles to swap slots", "3/6 panes", false, false},
    };
    for (const HintCase& c : cases) {
        // A new store for each case; the view of the previous iteration is already gone when its
        // store is replaced.
        useSample(PopoverViewMode::compact, LayoutPreset::adaptiveGrid, 3);
        const auto view = makeView();
        // The first case leaves arrange empty, and calling an empty std::function would throw.
        if (c.arrange) {
            c.arrange(*store, *view);
        }
        settle();
        LiveGridStageCard& card = cardOf(*view);
        EXPECT_EQ(card.hint().text().toStdString(), c.hint) << c.label;
        EXPECT_EQ(card.occupancy().text().toStdString(), c.occupancy) << c.label;
        EXPECT_EQ(card.isEmphasized(), c.emphasised) << c.label;
        EXPECT_EQ(card.accent(), c.amber ? CorvellaPalette::amber().base : CorvellaPalette::brand().base) << c.label;
        EXPECT_EQ(card.stage().inputs().isPreviewingHover, c.emphasised) << c.label;
    }
}

TEST_F(StageCard, TheHintIsBlueWhilePreviewingAndAmberWhileZoomed)
{
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        useSample(PopoverViewMode::compact, LayoutPreset::adaptiveGrid, 3);
        const auto view = makeView(scheme);
        LiveGridStageCard& card = cardOf(*view);
        EXPECT_EQ(card.hint().color(), SystemColors::secondary(scheme));
        store->setZoomedWindowID(101);
        settle();
        EXPECT_EQ(card.hint().color(),
                  ColorSchemes::pick(scheme, CorvellaPalette::amber(), CorvellaPalette::amberLight()).base);
        // The zoom is deliberately left on, so the blue expected next shows that a preview
        // outranks it in the hint's colour, although the accent keeps to amber in the same state.
        view->setHoveredPreset(LayoutPreset::mainAndStack);
        settle();
        EXPECT_EQ(card.hint().color(), CorvellaPalette::accentTextBlue(scheme));
    }
}

TEST_F(StageCard, PreviewingAPresetReLaysTheTilesAndTheStageIsTallerInBento)
{
    const auto view = makeView();
    LiveGridStageCard& card = cardOf(*view);
    EXPECT_EQ(card.stage().height(), 164);
    view->setHoveredPreset(LayoutPreset::mainAndStack);
    settle();
    EXPECT_EQ(card.stage().inputs().preset, LayoutPreset::mainAndStack);
    // A preview changes only what the stage is given; the stored preset must stay as it was until
    // a command is sent and acted on.
    EXPECT_EQ(store->layoutPreset(), LayoutPreset::adaptiveGrid);

    store->setViewMode(PopoverViewMode::bento);
    settle();
    // The card is looked up again after the mode change, so the test does not depend on the
    // compact card still being the one in the slot.
    EXPECT_EQ(cardOf(*view).stage().height(), 224);
    // The hovered preset is kept by the dashboard view, so the preview survives the switch to
    // bento.
    EXPECT_EQ(cardOf(*view).stage().inputs().preset, LayoutPreset::mainAndStack);
}

} // namespace
} // namespace corvella::test
