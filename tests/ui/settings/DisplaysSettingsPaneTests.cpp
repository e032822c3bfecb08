/*
 * Checks the displays settings pane on a sample store with two displays: its rows, mode picker,
 * canvas and profile switch. Clicks only send requests to the recording delegate, and what the
 * pane shows changes when a test sets the store. Where a change of displays may leave work
 * pending, the tests call test::settle() before they read rows or tiles.
 */
#include <gtest/gtest.h>

#include "SettingsTestSupport.h"

#include "state/PreviewSample.h"
#include "ui/design/GlassSwitch.h"
#include "ui/design/PlainButton.h"
#include "ui/settings/DisplayRow.h"
#include "ui/settings/DisplaysSettingsPane.h"
#include "ui/settings/SettingsToggleRow.h"
#include "ui/settings/SettingsTopologyCanvas.h"

namespace corvella {
namespace {

using Calls = std::vector<std::string>;

class DisplaysSettingsPaneTest : public ::testing::Test {
protected:
    DisplaysSettingsPaneTest() { test::showPane(pane); }

    // Looks the row up on each call, so it also works after a rebuild; at() throws when there is
    // no such row.
    DisplayRow& row(std::size_t index) const { return *pane.rows().at(index); }

    // The order of these members matters: the store has to exist before the pane that refers to
    // it, and the pane is destroyed before the store.
    test::AnimationsOff animationsOff;
    test::SampleStore sample;
    CorvellaStore& store = *sample.store;
    DisplaysSettingsPane pane{store, ColorScheme::dark};
};

TEST_F(DisplaysSettingsPaneTest, RowsDescribeEachDisplayInStoreOrder)
{
    // Stops the test here if a row is missing, as the checks below read rows 0 and 1.
    ASSERT_EQ(pane.rows().size(), 2u);
    EXPECT_EQ(row(0).display().name, "Studio Display");
    EXPECT_EQ(row(0).kindText(), QStringLiteral("External"));
    EXPECT_EQ(row(0).detailText(), QStringLiteral("2560×1440 · Usable 2560×1415"));
    EXPECT_EQ(row(1).kindText(), QStringLiteral("Built-in"));
    EXPECT_EQ(row(1).detailText(), QStringLiteral("1512×982 · Usable 1512×944"));

    DisplayInfo fractional = PreviewSample::builtInDisplay();
    // Half a point tells cutting from rounding up: 944.5 has to read 944, not 945.
    fractional.visibleFrame.height = 944.5;
    store.setDisplays({PreviewSample::studioDisplay(), fractional});
    EXPECT_EQ(row(1).detailText(), QStringLiteral("1512×982 · Usable 1512×944")) << "the fraction is dropped";
}

TEST_F(DisplaysSettingsPaneTest, TheRowButtonNamesTheActiveDisplaysChoiceAndAlwaysPins)
{
    // The sample prefers the automatic display and the Studio Display is active, so only its
    // button says so.
    EXPECT_EQ(row(0).pinButton().text(), QStringLiteral("Active (Auto)"));
    EXPECT_EQ(row(1).pinButton().text(), QStringLiteral("Pin Display"));
    EXPECT_EQ(pane.modePicker().selectedIndex(), 0);

    test::clickCenter(row(0).pinButton());
    test::clickCenter(row(1).pinButton());
    // The button of the active display pins it too, although its text reads Active (Auto).
    EXPECT_EQ(sample.delegate.calls,
              (Calls{"triggerChoosePinnedDisplay(PREVIEW-STUDIO, Studio Display)",
                     "triggerChoosePinnedDisplay(PREVIEW-BUILTIN, Built-in Retina)"}));

    store.setDisplayPreference(DisplayPreference::pinned("PREVIEW-STUDIO", "Studio Display"));
    EXPECT_EQ(row(0).pinButton().text(), QStringLiteral("Pinned"));
    EXPECT_EQ(row(1).pinButton().text(), QStringLiteral("Pin Display"));
    // Picker segment 0 stands for automatic and segment 1 for pinned.
    EXPECT_EQ(pane.modePicker().selectedIndex(), 1);
}

TEST_F(DisplaysSettingsPaneTest, ThePickerChoosesAutomaticOrPinsTheActiveDisplay)
{
    test::clickSegment(pane.modePicker(), 0, 2);
    test::clickSegment(pane.modePicker(), 1, 2);
    // With no active display there is nothing to pin, so the third click sends nothing and two
    // calls remain.
    store.setActiveDisplay(std::nullopt);
    test::clickSegment(pane.modePicker(), 1, 2);

    EXPECT_EQ(sample.delegate.calls,
              (Calls{"triggerChooseAutomaticDisplay()", "triggerChoosePinnedDisplay(PREVIEW-STUDIO, Studio Display)"}));
    EXPECT_EQ(pane.modePicker().selectedIndex(), 0) << "the picker keeps showing the stored preference";
}

TEST_F(DisplaysSettingsPaneTest, ACanvasTilePinsItsDisplayAndTheActiveOneIsMatchedByKey)
{
    DisplayInfo noUUID = PreviewSample::builtInDisplay();
    // A display without a UUID can still be pinned; its request carries none and the name.
    noUUID.uuid.reset();
    store.setDisplays({PreviewSample::studioDisplay(), noUUID});
    test::settle();
    EXPECT_EQ(pane.canvas().height(), 120);

    // The tiles come in store order, which the expected calls rely on.
    for (const QRectF& tile : pane.canvas().tileFrames()) {
        test::click(pane.canvas(), tile.center());
    }
    EXPECT_EQ(sample.delegate.calls,
              (Calls{"triggerChoosePinnedDisplay(PREVIEW-STUDIO, Studio Display)",
                     "triggerChoosePinnedDisplay(none, Built-in Retina)"}));

    // The active display has no UUID here, and its row still has to be found without marking the
    // other one.
    store.setActiveDisplay(noUUID);
    EXPECT_FALSE(row(0).isActive());
    EXPECT_TRUE(row(1).isActive());
}

TEST_F(DisplaysSettingsPaneTest, RowsAreRebuiltOnlyWhenTheDisplaysChange)
{
    // The address serves as the row's identity: a rebuilt row would be another object.
    DisplayRow* first = &row(0);
    store.setActiveDisplay(PreviewSample::builtInDisplay());
    test::settle();
    EXPECT_EQ(&row(0), first);
    EXPECT_EQ(row(1).pinButton().text(), QStringLiteral("Active (Auto)"));

    // The list itself changes, so the rows are built anew and only row(0), looked up again, may be
    // used.
    store.setDisplays({PreviewSample::builtInDisplay()});
    test::settle();
    ASSERT_EQ(pane.rows().size(), 1u);
    EXPECT_EQ(row(0).display().name, "Built-in Retina");
    EXPECT_TRUE(row(0).isActive());
}

TEST_F(DisplaysSettingsPaneTest, TheProfileSwitchNamesTheActiveDisplayAndSendsItsNegation)
{
    SettingsToggleRow& profile = pane.profileRow();
    EXPECT_EQ(profile.title(), QStringLiteral("Custom layout for Studio Display"));
    test::clickCenter(profile.glassSwitch());
    // The first click sent true because the switch was off; it turns on only now, so the next
    // click sends false.
    store.setActiveDisplayHasCustomProfile(true);
    EXPECT_TRUE(profile.isOn());

    store.setDisplays({});
    // With no active display the title falls back to a general wording, and the switch still sends
    // its negation.
    store.setActiveDisplay(std::nullopt);
    test::settle();
    test::clickCenter(profile.glassSwitch());

    EXPECT_EQ(profile.title(), QStringLiteral("Custom layout for active display"));
    EXPECT_TRUE(pane.rows().empty());
    EXPECT_EQ(sample.delegate.calls,
              (Calls{"triggerTogglePerDisplayProfile(true)", "triggerTogglePerDisplayProfile(false)"}));
}

TEST_F(DisplaysSettingsPaneTest, WithoutADelegateNothingIsSent)
{
    // The pane was built while the delegate was set, so it has to ask the store for it at the time
    // of each click.
    store.setDelegate(nullptr);

    test::clickCenter(row(1).pinButton());
    test::clickSegment(pane.modePicker(), 1, 2);
    test::click(pane.canvas(), pane.canvas().tileFrames()[0].center());
    test::clickCenter(pane.profileRow().glassSwitch());

    // The recording delegate still exists, so an empty list shows that no request reached it.
    EXPECT_EQ(sample.delegate.calls, Calls{});
}

} // namespace
} // namespace corvella
