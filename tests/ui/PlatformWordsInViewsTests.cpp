/*
 * Checks that the words shown on X11 are that desktop's own, view by view. The fixture makes a
 * sample store, puts it in the state a test needs, and builds a view over it that lives only as
 * long as one helper call. That helper lets queued work run, renders the view into a device that
 * stores strings instead of pixels, and adds the tool tips. The resulting list is searched for the
 * other desktop's words, and some tests also look for the X11 wording that must be there, so that
 * an empty list cannot pass them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QStringList>
#include <QTextItem>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "DesignTestSupport.h"
#include "platform/Beeper.h"
#include "platform/VirtualClock.h"
#include "state/CorvellaStore.h"
#include "state/SettingsTab.h"
#include "ui/dashboard/CorvellaDashboardView.h"
#include "ui/dashboard/PopoverPlacement.h"
#include "ui/design/MenuBarRenderer.h"
#include "ui/onboarding/OnboardingRootView.h"
#include "ui/onboarding/OnboardingStateModel.h"
#include "ui/preview/MenuBarGallery.h"
#include "ui/settings/SettingsRootView.h"
#include "ui/settings/SettingsTabContentView.h"
#include "ui/settings/SettingsTabModel.h"

// What the views show on the X11 desktop, the words these tests run with:
// every text they paint and every tool tip, collected from a paint engine
// that keeps the text it is asked to draw.

namespace corvella {
namespace {

using namespace Qt::StringLiterals;

// Claiming every feature makes QPainter pass its calls straight on instead of emulating what an
// engine lacks, which could turn them into other drawing calls. Everything but text is dropped.
class TextRecordingEngine final : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // Must be true: when an engine's begin fails, QPainter does not start, and the recorder would
    // stay empty.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    // One call brings one run of laid-out text, not one widget's text: a label wrapped over two
    // lines arrives as two entries. A test that looks for a whole sentence therefore needs a view
    // wide enough to keep it on one line.
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }

    // In painting order, with repeats kept.
    QStringList texts;
};

// A device of a view's size whose painting keeps only the texts.
class TextRecorder final : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : size_(size) {}
    ~TextRecorder() override = default;

    QPaintEngine* paintEngine() const override { return &engine_; }
    const QStringList& texts() const { return engine_.texts; }

protected:
    // Describes a plain screen of 96 dots per inch at ratio 1, so that layout and fonts come out
    // as on an unscaled display and one unit of the view is one pixel here.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            // 96 dots per inch are 960 dots per 254 mm. A width of 480 gives 480 * 254 / 960 = 127
            // mm, which is 5 inches and agrees with the 96 returned below.
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt reads this metric as the ratio times a fixed factor, so that fractions fit an
            // int. The bare factor means 1, and has to agree with the case above.
            return int(devicePixelRatioFScale());
        default:
            return 96;  // the dots per inch, logical and physical
        }
    }

private:
    QSize size_;
    // Mutable because paintEngine() is const by Qt's signature but has to hand out a pointer
    // through which the painter changes the engine.
    mutable TextRecordingEngine engine_;
};

// Runs queued calls until none is left (deferred refreshes queue more).
void settle()
{
    // A call queued during one round runs in a later one. The fixed count also ends the loop when
    // a view keeps queuing work, so a chain of more than four steps may not be finished here.
    for (int round = 0; round < 4; ++round) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// What `view` paints at its size, and the tool tips of its shown children.
QStringList shownTexts(QWidget& view)
{
    // Comes before the size is read and the view is painted, so that both reflect the refreshes
    // that store changes have queued.
    settle();
    TextRecorder recorder(view.size());
    view.render(&recorder);
    QStringList texts = recorder.texts();
    for (const QWidget* widget : view.findChildren<QWidget*>()) {
        // Asks whether the child would show if the view did, so tool tips of hidden controls are
        // left out, whether or not the view itself is on screen.
        if (widget->isVisibleTo(&view) && !widget->toolTip().isEmpty()) {
            texts << widget->toolTip();
        }
    }
    // findChildren() goes through all descendants but does not include the view itself.
    if (!view.toolTip().isEmpty()) {
        texts << view.toolTip();
    }
    return texts;
}

// What the desktop the simulated backend models calls its parts.
const QStringList otherPlatformWords{
    u"macOS"_s,       u"System Settings"_s, u"Privacy & Security"_s, u"Spaces"_s, u"Space-aware"_s,
    u"this Space"_s,  u"active Space"_s,    u".app…"_s,              u"Accessibility"_s,
    u"AXObserver"_s,  u"Carbon"_s,          u"RegisterEventHotKey"_s, u"com.apple.Terminal"_s,
    u"⌘"_s,           u"⌃"_s,               u"⌥"_s,                  u"⇧"_s,
    u"↩"_s,           u"⎋"_s,               u"⌫"_s,                  u"menu bar"_s,
    u"Menu Bar"_s,    u"MENU BAR"_s,
};

void expectNoOtherPlatformWords(const QStringList& texts, const char* view)
{
    for (const QString& text : texts) {
        for (const QString& word : otherPlatformWords) {
            // A case-sensitive search inside each text, which is why the list holds several
            // spellings of one term. "Tiling all open windows on this workspace" passes, because
            // "this Space" and "Spaces" need the capital S. EXPECT goes on after a failure, so one
            // run reports every offending text.
            EXPECT_FALSE(text.contains(word)) << view << " shows \"" << text.toStdString() << "\"";
        }
    }
}

class ViewsOnX11 : public ::testing::Test {
protected:
    std::unique_ptr<CorvellaStore> sample(PopoverViewMode mode, bool trusted)
    {
        // Trust is set after the sample is made, so the caller's value holds whatever the sample
        // starts with.
        auto store = CorvellaStore::previewSample(mode, false, LayoutPreset::adaptiveGrid, 6);
        store->setIsTrusted(trusted);
        return store;
    }

    QStringList dashboardTexts(CorvellaStore& store)
    {
        CorvellaDashboardView view(store, ColorScheme::dark);
        // The size depends on the store's view mode and drawer, so the caller has to set both
        // before this call.
        const Size size = PopoverPlacement::maximumSize(store.viewMode(), store.showStudioDrawer());
        // Tall enough that nothing is scrolled out of sight.
        view.resize(int(size.width), int(size.height) + 400);
        view.show();
        return shownTexts(view);
    }

    QStringList settingsTexts(CorvellaStore& store, SettingsTab tab)
    {
        SettingsTabModel tabModel;
        // Chosen before the root view is built, so the view starts on the pane under test.
        tabModel.setSelectedTab(tab);
        SettingsRootView root(store, tabModel, beeper, ColorScheme::dark);
        root.resize(SettingsRootView::windowSize);
        root.show();
        // Lets the pane finish its deferred refreshes first, so that the size hint read below
        // belongs to its final content.
        settle();
        // The whole pane, also what lies below the scrolled area.
        QWidget& pane = *root.content().pane();
        // Only ever grows the pane: at height 500 a hint of 900 gives 900, while a hint of 300
        // leaves 500.
        pane.resize(pane.width(), std::max(pane.height(), pane.sizeHint().height()));
        // Texts in the visible part of the pane turn up in both lists. The checks only ask whether
        // a text occurs, so repeats do no harm.
        return shownTexts(root) + shownTexts(pane);
    }

    QStringList onboardingTexts(CorvellaStore& store, int step)
    {
        OnboardingStateModel state;
        state.setStep(step);
        // The callback ignores its argument, and nothing advances the clock, so the root is read
        // as it stands at the clock's start.
        OnboardingRootView root(store, state, [](bool) {}, clock, ColorScheme::dark);
        root.resize(OnboardingRootView::contentSize);
        root.show();
        return shownTexts(root);
    }

    struct SilentBeeper final : Beeper {
        void beep() override {}
    };

    test::AnimationsOff animationsOff;
    VirtualClock clock;
    SilentBeeper beeper;
};

TEST_F(ViewsOnX11, TheDashboardNamesNoOtherPlatform)
{
    const auto untrusted = sample(PopoverViewMode::compact, false);
    untrusted->setAppScopeMode(AppScopeMode::allVisible);
    const QStringList compact = dashboardTexts(*untrusted);
    expectNoOtherPlatformWords(compact, "the compact dashboard");
    // What the words say in place of the others is there to be read.
    EXPECT_TRUE(compact.contains(u"No Window Manager Running"_s)) << compact.join(u" | ").toStdString();
    EXPECT_TRUE(compact.contains(u"Window manager needed"_s));
    EXPECT_TRUE(compact.contains(u"Check Again"_s));
    EXPECT_TRUE(compact.contains(u"Tiling all open windows on this workspace"_s)) << compact.join(u" | ").toStdString();
    EXPECT_TRUE(compact.contains(u"Open Corvella Settings (Ctrl+,)"_s));

    const auto zoomed = sample(PopoverViewMode::bento, true);
    // Needs a sample with at least one slot, since front() on an empty list is undefined.
    zoomed->setZoomedWindowID(zoomed->slots().front().id);
    const QStringList bento = dashboardTexts(*zoomed);
    expectNoOtherPlatformWords(bento, "the bento dashboard");
    EXPECT_TRUE(bento.contains(u"Zoomed · Ctrl+Alt+Z to restore"_s));
    EXPECT_TRUE(bento.contains(u"Ctrl+Alt+1"_s));
}

TEST_F(ViewsOnX11, NoSettingsPaneNamesAnotherPlatform)
{
    // Both trust states are tried, because the untrusted one brings up texts of its own, such as
    // "Window manager needed".
    for (const bool trusted : {false, true}) {
        const auto store = sample(PopoverViewMode::compact, trusted);
        // Set so that whatever a pane says about a conflict is searched as well.
        store->setShortcutConflicts({HotKeyAction::zoom});
        for (const SettingsTab tab : allSettingsTabs()) {
            // The temporary string lives until the call returns, so the pointer stays valid while
            // failures are reported.
            expectNoOtherPlatformWords(settingsTexts(*store, tab), std::string(sidebarTitle(tab)).c_str());
        }
        // Changed only after the loop, so the panes are first read with the sample's own scope
        // mode.
        store->setAppScopeMode(AppScopeMode::allVisible);
        expectNoOtherPlatformWords(settingsTexts(*store, SettingsTab::terminals), "the Apps pane, all apps");
    }
    const auto store = sample(PopoverViewMode::compact, false);
    const QStringList apps = settingsTexts(*store, SettingsTab::terminals);
    // The catalogue's Terminal is what the desktop runs as its terminal.
    EXPECT_TRUE(apps.contains(u"x-terminal-emulator"_s)) << apps.join(u" | ").toStdString();
    EXPECT_TRUE(apps.contains(u"Window manager needed"_s));
}

TEST_F(ViewsOnX11, NoOnboardingStepNamesAnotherPlatform)
{
    for (const bool trusted : {false, true}) {
        const auto store = sample(PopoverViewMode::compact, trusted);
        for (const int step : {0, 1, 2}) {
            expectNoOtherPlatformWords(onboardingTexts(*store, step), "an onboarding step");
        }
    }
    const auto store = sample(PopoverViewMode::compact, true);
    // Step 2 is the last of the steps tried above.
    const QStringList setup = onboardingTexts(*store, 2);
    EXPECT_TRUE(setup.contains(u"Ctrl+Alt+6"_s)) << setup.join(u" | ").toStdString();
}

TEST_F(ViewsOnX11, TheStatusItemsToolTipAndTheGalleryNameNoOtherPlatform)
{
    const auto store = sample(PopoverViewMode::compact, false);
    QStringList texts{QString::fromStdString(MenuBarRenderer::tooltip(*store))};
    // The first tool tip is already stored as text, so these changes affect only the second one.
    // The exact comparison at the end relies on the untrusted text staying at index 0.
    store->setIsTrusted(true);
    store->setZoomedWindowID(store->slots().front().id);
    texts << QString::fromStdString(MenuBarRenderer::tooltip(*store));
    for (const GalleryStrip& strip : MenuBarGallery::sampleStrips()) {
        texts << strip.label;
    }
    expectNoOtherPlatformWords(texts, "the status item");
    EXPECT_EQ(texts.at(0), u"Corvella — EWMH window manager required"_s);
}

} // namespace
} // namespace corvella
