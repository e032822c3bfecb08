#include <gtest/gtest.h>

#include <cmath>

#include "SettingsTestSupport.h"

#include "ui/design/CorvellaPalette.h"
#include "ui/design/GlassSwitch.h"
#include "ui/settings/LayoutPresetButton.h"
#include "ui/settings/LayoutsSettingsPane.h"
#include "ui/settings/SettingsSlider.h"
#include "ui/settings/SettingsToggleRow.h"

namespace corvella {
namespace {

using Calls = std::vector<std::string>;

class LayoutsSettingsPaneTest : public ::testing::Test {
protected:
    LayoutsSettingsPaneTest() { test::showPane(pane); }

    // The x of a slider's knob at step `index`.
    static double knobX(const SettingsSlider& slider, int index)
    {
        // The knob's centre cannot reach the slider's edges, so it travels the width less one
        // diameter. The minimum lies one radius from the left, the maximum one radius from the
        // right, and a step halfway between them at the middle of the slider.
        const double travel = slider.width() - SettingsSlider::knobDiameter;
        return SettingsSlider::knobDiameter / 2 +
            travel * (index - slider.minimum()) / double(slider.maximum() - slider.minimum());
    }

    // Presses on the knob at step `from`, which should be the slider's current step, then moves
    // through the given steps. An index above the maximum gives a point past the knob's last
    // position, as when the mouse overshoots.
    static void dragThrough(SettingsSlider& slider, int from, const std::vector<int>& indices)
    {
        std::vector<QPointF> points;
        for (int index : indices) {
            points.emplace_back(knobX(slider, index), slider.height() / 2.0);
        }
        test::drag(slider, {knobX(slider, from), slider.height() / 2.0}, points);
    }

    test::AnimationsOff animationsOff;
    test::SampleStore sample;
    CorvellaStore& store = *sample.store;
    LayoutsSettingsPane pane{store, ColorScheme::dark};
};

TEST_F(LayoutsSettingsPaneTest, ValueTextsRoundHalvesAwayFromZero)
{
    // The halves tell the rounding rules apart: 10.5 gives 11, where rounding to even would give
    // 10. The ratio 0.57 times 100 falls just below 57 in doubles, so cutting off the fraction
    // would show 56%. NaN has to come out as 0.
    const struct {
        double gap;
        double margin;
        double ratio;
        const char* gapText;
        const char* marginText;
        const char* ratioText;
    } cases[] = {
        {8, 8, 0.55, "8 pt", "8 pt", "55%"},
        {9.5, 10.5, 0.4, "10 pt", "11 pt", "40%"},
        {0, 32, 0.75, "0 pt", "32 pt", "75%"},
        {2.49, 3.5, 0.57, "2 pt", "4 pt", "57%"},
        {std::nan(""), std::nan(""), std::nan(""), "0 pt", "0 pt", "0%"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.gapText);
        store.setGapSize(testCase.gap);
        store.setOuterMargin(testCase.margin);
        store.setMainRatio(testCase.ratio);

        EXPECT_EQ(pane.gapText(), QString::fromUtf8(testCase.gapText));
        EXPECT_EQ(pane.marginText(), QString::fromUtf8(testCase.marginText));
        EXPECT_EQ(pane.ratioText(), QString::fromUtf8(testCase.ratioText));
    }
    // Fifteen store changes and no call: showing a value must not send it back.
    EXPECT_EQ(sample.delegate.calls, Calls{});
}

TEST_F(LayoutsSettingsPaneTest, TheMarginSliderShowsOnlyForACustomMargin)
{
    EXPECT_FALSE(pane.showsMarginSlider());
    EXPECT_EQ(pane.marginLinkPicker().selectedIndex(), 0);

    // Segment 0 is already selected, and clicking it still sends a call. Neither click changes the
    // store, so the slider stays hidden.
    test::clickSegment(pane.marginLinkPicker(), 0, 2);
    test::clickSegment(pane.marginLinkPicker(), 1, 2);
    EXPECT_EQ(sample.delegate.calls,
              (Calls{"triggerSetOuterMarginLinked(true)", "triggerSetOuterMarginLinked(false)"}));
    EXPECT_FALSE(pane.showsMarginSlider()) << "the store decides";

    store.setGapSize(12);
    store.setOuterMarginLinked(false);
    // The margin equals the gap on purpose: the slider's visibility follows the linked flag and
    // not a comparison of the two values.
    store.setOuterMargin(12);
    EXPECT_TRUE(pane.showsMarginSlider());
    EXPECT_EQ(pane.marginSlider().steppedValue(), 12);
    EXPECT_EQ(pane.marginText(), QStringLiteral("12 pt"));
}

TEST_F(LayoutsSettingsPaneTest, DraggingTheGapSliderSendsEachNewEvenGapOnce)
{
    // Writes the slider's value back to the store, so the drag goes on from the new gap. This
    // relies on the slider already holding the new step while the delegate is being called.
    sample.delegate.onCall = [this](const std::string&) { store.setGapSize(pane.gapSlider().steppedValue()); };

    // A gap step is worth 2 pt: the drag starts at step 4 (8 pt), and steps 5, 6 and 12 send 10,
    // 12 and 24. The repeated 5 sends nothing, nor does 13, which lies past the end and stays at
    // 24.
    dragThrough(pane.gapSlider(), 4, {5, 5, 6, 12, 13});

    EXPECT_EQ(sample.delegate.calls, (Calls{"triggerSelectGap(10)", "triggerSelectGap(12)", "triggerSelectGap(24)"}));
    EXPECT_EQ(pane.gapText(), QStringLiteral("24 pt"));
}

TEST_F(LayoutsSettingsPaneTest, SlidersSendTheirStepsValues)
{
    store.setOuterMarginLinked(false);
    // A ratio of 0.7 is step 14, so each of the steps set below differs from the stored one and
    // has something to send.
    store.setMainRatio(0.7);
    // Margin steps are worth 2 pt, so 16 sends 32. Ratio steps are worth 0.05, so 11, 8 and 15
    // send 0.55, 0.4 and 0.75.
    pane.marginSlider().setValue(16);
    pane.ratioSlider().setValue(11);
    pane.ratioSlider().setValue(8);
    pane.ratioSlider().setValue(15);

    EXPECT_EQ(sample.delegate.calls,
              (Calls{"triggerSetOuterMargin(32)", "triggerSetMainRatio(0.55)", "triggerSetMainRatio(0.4)",
                     "triggerSetMainRatio(0.75)"}));
}

TEST_F(LayoutsSettingsPaneTest, StoreChangesMoveTheControlsWithoutCallingBack)
{
    // A gap of 9.5 lies between two steps, and the slider settles on 10. If that move counted as a
    // user's change, the store's 9.5 would be overwritten.
    store.setGapSize(9.5);
    store.setMainRatio(0.7);
    store.setLayoutPreset(LayoutPreset::mainAndStack);
    store.setIsAutomatic(false);

    EXPECT_EQ(pane.gapSlider().steppedValue(), 10);
    // The comparison is exact. In doubles 14 * 0.05 lands slightly above 0.7, while 14 / 20.0
    // gives 0.7 itself, so the way a step is turned into a ratio matters here.
    EXPECT_EQ(pane.ratioSlider().steppedValue(), 0.7);
    // Buttons stand in the order adaptiveGrid, grid3x2, grid2x2, mainAndStack, so index 3 is the
    // new preset and index 0 the sample's former one.
    EXPECT_TRUE(pane.presetButtons()[3]->isSelected());
    EXPECT_FALSE(pane.presetButtons()[0]->isSelected());
    EXPECT_FALSE(pane.toggleRows()[0]->isOn());
    EXPECT_EQ(sample.delegate.calls, Calls{});
}

TEST_F(LayoutsSettingsPaneTest, EveryPresetCardSelectsItsPresetTheSelectedOneToo)
{
    for (LayoutPresetButton* button : pane.presetButtons()) {
        test::clickCenter(*button);
    }

    EXPECT_EQ(sample.delegate.calls,
              (Calls{"triggerSelectPreset(adaptiveGrid)", "triggerSelectPreset(grid3x2)",
                     "triggerSelectPreset(grid2x2)", "triggerSelectPreset(mainAndStack)"}));
}

TEST_F(LayoutsSettingsPaneTest, EachSwitchSendsTheNegationOfTheStoreValue)
{
    // One value is turned off beforehand so that the expected calls hold both directions: this row
    // sends true, the other three send false.
    store.setRaiseOnManualTile(false);
    std::vector<QString> titles;
    for (SettingsToggleRow* row : pane.toggleRows()) {
        titles.push_back(row->title());
        test::clickCenter(row->glassSwitch());
    }

    EXPECT_EQ(
        titles,
        (std::vector<QString>{QStringLiteral("Automatically Retile"), QStringLiteral("Bring to Front on Manual Tile"),
                              QStringLiteral("Spatial HUD Toast"), QStringLiteral("Flash Slot Badges on Reorder")}));
    EXPECT_EQ(sample.delegate.calls,
              (Calls{"triggerSetAutomatic(false)", "triggerSetRaiseOnManualTile(true)",
                     "triggerSetShowHUDFeedback(false)", "triggerSetShowSlotFlash(false)"}));
}

TEST_F(LayoutsSettingsPaneTest, WithoutADelegateNothingIsSent)
{
    store.setDelegate(nullptr);

    test::clickCenter(*pane.presetButtons()[1]);
    test::clickCenter(pane.toggleRows()[0]->glassSwitch());
    dragThrough(pane.gapSlider(), 4, {8});

    EXPECT_EQ(sample.delegate.calls, Calls{});
    // The drag ended on step 8, which would be 16 pt. The 8 expected here is the stored gap in
    // points, so the slider has gone back to step 4.
    EXPECT_EQ(pane.gapSlider().steppedValue(), 8) << "the slider shows the store's value";
}

// Whether some pixel of `area` is near `color` (the core of a glyph is).
bool showsColor(const QImage& image, const QRect& area, const QColor& color)
{
    // QRect's right() and bottom() are the last column and row inside the rectangle, hence the
    // inclusive bounds. The title area used below covers x 47 to 146 and y 9 to 23.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test::colorNear(image.pixelColor(x, y), color, 24)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(LayoutsSettingsPaneTest, TheSelectedCardIsBlueWithABlueTitle)
{
    for (ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        SCOPED_TRACE(scheme == ColorScheme::dark ? "dark" : "light");
        LayoutPresetButton card(LayoutPreset::grid3x2, scheme);
        card.setSelected(true);
        // The card is fully highlighted as well as selected, yet the fill expected below is the
        // selection colour alone.
        card.setHighlight(1);
        const QColor background = Qt::black;
        const QImage image = test::render(card, {200, 60}, background);

        // This pixel lies above the title's line, which starts at y 9, so it shows bare fill. The
        // expected colour is blended over the same black that the card was rendered on.
        EXPECT_TRUE(test::colorNear(image.pixelColor(100, 4),
                                    test::over(CorvellaPalette::selectionBlueFill(scheme), background)));
        // The title's line, right of the glyph.
        EXPECT_TRUE(showsColor(image, QRect(47, 9, 100, 15), CorvellaPalette::accentTextBlue(scheme)));
    }
}

} // namespace
} // namespace corvella
