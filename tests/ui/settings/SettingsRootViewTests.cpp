#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "SettingsTestSupport.h"

#include "ui/design/CorvellaPalette.h"
#include "ui/design/OverlayScrollView.h"
#include "ui/design/PlainButton.h"
#include "ui/design/GlassSwitch.h"
#include "ui/settings/GeneralSettingsPane.h"
#include "ui/settings/LayoutsSettingsPane.h"
#include "ui/settings/SettingsRootView.h"
#include "ui/settings/SettingsSidebarRow.h"
#include "ui/settings/SettingsSidebarView.h"
#include "ui/settings/SettingsTabContentView.h"
#include "ui/settings/SettingsSlider.h"
#include "ui/settings/SettingsTabModel.h"
#include "ui/settings/SettingsToggleRow.h"
#include "ui/settings/TerminalsSettingsPane.h"

namespace corvella {
namespace {

class SettingsRootViewTest : public ::testing::Test {
protected:
    SettingsRootViewTest()
    {
        // Counts the model's notifications, which lets a test prove that a click left the tab
        // alone.
        QObject::connect(&tabModel, &SettingsTabModel::selectedTabChanged, [this] { ++tabChanges; });
    }

    // Uses the enum's value as the row index, so the sidebar's rows must stand in the enum's
    // order; general, for instance, is row 4.
    SettingsSidebarRow& row(SettingsTab tab) const { return *root.sidebar().rows()[static_cast<std::size_t>(tab)]; }

    void clickRow(SettingsTab tab) const { test::clickCenter(row(tab)); }

    // Ask again after every tab change: the returned pane is destroyed once the replacement has
    // run.
    QWidget* pane() const { return root.content().pane(); }

    test::AnimationsOff animationsOff;
    test::SampleStore sample;
    test::CountingBeeper beeper;
    // The root view takes the store, the model and the beeper by reference, so all three are
    // declared before it and outlive it.
    SettingsTabModel tabModel;
    SettingsRootView root{*sample.store, tabModel, beeper, ColorScheme::dark};
    int tabChanges = 0;
};

TEST_F(SettingsRootViewTest, ARowClickEndsARecordingAndReplacesThePaneAfterTheClick)
{
    tabModel.setRecordingAction(HotKeyAction::zoom);
    QWidget* layouts = pane();
    // A QPointer turns null when its object is destroyed, so it can be read after the replacement,
    // when the raw pointer must no longer be used.
    QPointer<QWidget> layoutsAlive(layouts);

    clickRow(SettingsTab::general);

    EXPECT_EQ(tabModel.recordingAction(), std::nullopt);
    EXPECT_EQ(tabModel.selectedTab(), SettingsTab::general);
    EXPECT_TRUE(root.sidebar().rows()[4]->isSelected());
    EXPECT_EQ(pane(), layouts) << "the old pane stays until the click has returned";
    // Runs the queued replacement; until then the model already says general while the layouts
    // pane is still in place.
    test::settle();
    EXPECT_TRUE(layoutsAlive.isNull());
    EXPECT_NE(qobject_cast<GeneralSettingsPane*>(pane()), nullptr);
}

TEST_F(SettingsRootViewTest, ClickingTheSelectedRowOnlyEndsTheRecording)
{
    tabModel.setRecordingAction(HotKeyAction::tile);
    QWidget* layouts = pane();

    clickRow(SettingsTab::layouts);
    test::settle();

    // The recording must end even though the tab did not change, so ending it cannot hang on the
    // tab notification.
    EXPECT_EQ(tabChanges, 0);
    EXPECT_EQ(tabModel.recordingAction(), std::nullopt);
    EXPECT_EQ(pane(), layouts);
}

TEST_F(SettingsRootViewTest, TheFooterAndTheGeneralRowShowWhetherAWindowManagerRuns)
{
    EXPECT_EQ(root.sidebar().versionText(), QStringLiteral("v1.0.0"));
    EXPECT_EQ(root.sidebar().footerText(), QStringLiteral("Window manager OK"));
    EXPECT_EQ(root.sidebar().footerDotColor(), CorvellaPalette::emerald().base);
    EXPECT_FALSE(row(SettingsTab::general).showsPermissionDot());

    sample.store->setIsTrusted(false);
    sample.store->setAppVersionString("2.3.4");

    EXPECT_EQ(root.sidebar().versionText(), QStringLiteral("v2.3.4"));
    EXPECT_EQ(root.sidebar().footerText(), QStringLiteral("Window manager needed"));
    EXPECT_EQ(root.sidebar().footerDotColor(), CorvellaPalette::crimson().base);
    EXPECT_TRUE(row(SettingsTab::general).showsPermissionDot());
    for (SettingsTab tab :
         {SettingsTab::layouts, SettingsTab::displays, SettingsTab::terminals, SettingsTab::shortcuts}) {
        EXPECT_FALSE(row(tab).showsPermissionDot());
    }
}

TEST_F(SettingsRootViewTest, APaneShownAgainStartsWithItsOwnStateAfresh)
{
    tabModel.setSelectedTab(SettingsTab::general);
    test::settle();
    auto* general = qobject_cast<GeneralSettingsPane*>(pane());
    ASSERT_NE(general, nullptr);
    // One click arms the reset and sends nothing, which leaves state in this pane that must not
    // return with the next one.
    test::clickCenter(general->resetButton());
    ASSERT_TRUE(general->isResetArmed());

    clickRow(SettingsTab::terminals);
    test::settle();
    auto* apps = qobject_cast<TerminalsSettingsPane*>(pane());
    ASSERT_NE(apps, nullptr);
    test::clickCenter(*apps->categoryPills()[2]);
    ASSERT_EQ(apps->selectedCategory(), AppCategory::aiAgents);

    clickRow(SettingsTab::general);
    test::settle();
    // This is a newly built pane, so it starts disarmed; `general` points to the destroyed one and
    // is not used again.
    EXPECT_FALSE(qobject_cast<GeneralSettingsPane*>(pane())->isResetArmed());
    clickRow(SettingsTab::terminals);
    test::settle();
    // The category chosen before the switch is gone too: no value means that no category is
    // selected.
    EXPECT_EQ(qobject_cast<TerminalsSettingsPane*>(pane())->selectedCategory(), std::nullopt);
    EXPECT_EQ(sample.delegate.calls, std::vector<std::string>{});
}

TEST_F(SettingsRootViewTest, ATallPaneScrollsUnderTheFixedSidebarDownToItsLastCard)
{
    root.show();
    for (SettingsTab tab : {SettingsTab::layouts, SettingsTab::terminals}) {
        SCOPED_TRACE(std::string(rawValue(tab)));
        tabModel.setSelectedTab(tab);
        test::settle();

        OverlayScrollView& scroll = root.content().scrollView();
        // A maximum above zero means that the page is taller than the viewport and can scroll.
        EXPECT_GT(scroll.verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(root.sidebar().height(), root.height());
        QWidget& page = *scroll.content();
        // The page must be exactly as tall as its width demands; a shorter one would cut off the
        // last card, a taller one would leave empty space below it.
        EXPECT_EQ(page.height(), page.heightForWidth(page.width()));
    }
}

// A user scrolls a pane taller than the window with the wheel, which passes
// over sliders, pickers and switches on the way: they change nothing.
TEST_F(SettingsRootViewTest, AWheelOverAValueControlScrollsThePaneAndChangesNothing)
{
    sample.store->setOuterMarginLinked(false);
    root.resize(SettingsRootView::windowSize);
    root.show();
    QScrollBar& bar = *root.content().scrollView().verticalScrollBar();
    const auto expectScrolledOver = [&bar](QWidget& control, const char* name) {
        bar.setValue(0);
        test::wheelDown(control, QRectF(control.rect()).center());
        EXPECT_GT(bar.value(), 0) << name;
    };

    test::settle();
    auto* layouts = qobject_cast<LayoutsSettingsPane*>(pane());
    ASSERT_NE(layouts, nullptr);
    const std::vector<SettingsSlider*> sliders{&layouts->gapSlider(), &layouts->marginSlider(),
                                               &layouts->ratioSlider()};
    std::vector<int> positions;
    for (SettingsSlider* slider : sliders) {
        positions.push_back(slider->value());
        expectScrolledOver(*slider, "slider");
    }
    expectScrolledOver(layouts->marginLinkPicker(), "margin picker");
    expectScrolledOver(layouts->toggleRows().front()->glassSwitch(), "switch");
    for (std::size_t index = 0; index < sliders.size(); ++index) {
        EXPECT_EQ(sliders[index]->value(), positions[index]);
    }

    tabModel.setSelectedTab(SettingsTab::terminals);
    test::settle();
    auto* apps = qobject_cast<TerminalsSettingsPane*>(pane());
    ASSERT_NE(apps, nullptr);
    expectScrolledOver(apps->scopePicker(), "scope picker");
    expectScrolledOver(apps->rows().front()->glassSwitch(), "app switch");
    EXPECT_EQ(sample.delegate.calls, std::vector<std::string>{});
}

// The chooser behind "Browse Apps…" runs a modal loop inside the click; a tab
// change delivered meanwhile must wait, or the click would return into a
// deleted pane.
TEST_F(SettingsRootViewTest, TheAppsPaneSurvivesTheChoosersModalLoop)
{
    root.show();
    tabModel.setSelectedTab(SettingsTab::terminals);
    test::settle();
    auto* apps = qobject_cast<TerminalsSettingsPane*>(pane());
    ASSERT_NE(apps, nullptr);
    QPointer<QWidget> appsAlive(apps);
    bool aliveAfterDialog = false;
    sample.delegate.onCall = [&](const std::string& call) {
        if (call != "triggerAddCustomTerminalApp()") {
            return;
        }
        // Stands in for the file chooser: exec() runs its own event loop while the click handler
        // is still on the stack.
        QDialog chooser;
        // Both timers fire inside the dialog's loop. The first changes the tab, which queues the
        // replacement; the second closes the dialog from a later turn, so a replacement that did
        // not wait would have had its chance to run.
        QTimer::singleShot(0, &chooser, [this, &chooser] {
            tabModel.setSelectedTab(SettingsTab::general);
            QTimer::singleShot(0, &chooser, &QDialog::reject);
        });
        chooser.exec();
        // Read after the nested loop has ended but before the click returns, the moment at which
        // the handler still needs its pane.
        aliveAfterDialog = !appsAlive.isNull();
    };

    test::clickCenter(apps->browseButton());

    EXPECT_TRUE(aliveAfterDialog);
    EXPECT_EQ(sample.delegate.calls, std::vector<std::string>{"triggerAddCustomTerminalApp()"});
    // With the click finished nothing holds the replacement back, and the tab change made during
    // the dialog takes effect.
    test::settle();
    EXPECT_TRUE(appsAlive.isNull());
    EXPECT_NE(qobject_cast<GeneralSettingsPane*>(pane()), nullptr);
}

} // namespace
} // namespace corvella
