/*
 * Renders sample views off screen and saves them as PNG files. The run function checks the folder,
 * makes the application object, then sends the gallery and four groups of views through one
 * OutputWriter, which notes a failure and lets the run go on. The hosted views end up in
 * renderHostedViewPNG, which puts the view in a window, drains the event queue and paints the
 * result into an image. Stores and models belong to the callers of that function and outlive the
 * view, which is destroyed before it returns.
 */
#include "ui/preview/PreviewRenderer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <array>
#include <iostream>
#include <string_view>

#include "platform/Beeper.h"
#include "platform/VirtualClock.h"
#include "state/CorvellaStore.h"
#include "state/SpatialHUDMessage.h"
#include "ui/dashboard/CorvellaDashboardView.h"
#include "ui/dashboard/PopoverPlacement.h"
#include "ui/design/SpatialHUDView.h"
#include "ui/onboarding/OnboardingRootView.h"
#include "ui/onboarding/OnboardingStateModel.h"
#include "ui/preview/PreviewAppearance.h"
#include "ui/preview/PreviewOutputDirectory.h"
#include "ui/settings/SettingsRootView.h"
#include "ui/settings/SettingsTabModel.h"

namespace corvella {

namespace {

// Applied to both the pixel size and the device-pixel ratio of an image: the toast of 268 by 52
// points becomes 536 by 104 pixels.
constexpr double hostedScale = 2;
// Delivering events normally settles within a few passes; the bound keeps a
// view that posts on every delivery from holding the run up for ever.
constexpr int maximumDeliveryPasses = 100;

// One dashboard image: the file to write, the arguments for its sample store and the appearance.
// The name views a string literal, so the table owns no memory.
struct PanelRender {
    std::string_view fileName;
    PopoverViewMode viewMode;
    bool studioOpen;
    LayoutPreset preset;
    int slotCount;
    bool dark;
};

constexpr std::array<PanelRender, 6> panelRenders{{
    {"hosted-compact-dark.png", PopoverViewMode::compact, false, LayoutPreset::adaptiveGrid, 6, true},
    {"hosted-compact-light.png", PopoverViewMode::compact, false, LayoutPreset::adaptiveGrid, 6, false},
    {"hosted-compact-studio-dark.png", PopoverViewMode::compact, true, LayoutPreset::mainAndStack, 4, true},
    {"hosted-bento-dark.png", PopoverViewMode::bento, false, LayoutPreset::adaptiveGrid, 6, true},
    {"hosted-bento-light.png", PopoverViewMode::bento, false, LayoutPreset::adaptiveGrid, 6, false},
    {"hosted-empty-dark.png", PopoverViewMode::compact, false, LayoutPreset::grid3x2, 0, true},
}};

struct ToastRender {
    std::string_view fileName;
    bool dark;
};

constexpr std::array<ToastRender, 2> toastRenders{{
    {"hud-toast-dark.png", true},
    {"hud-toast-light.png", false},
}};

constexpr QSize toastSize(268, 52);

struct SettingsRender {
    SettingsTab tab;
    std::string_view fileName;
    bool dark;
};

constexpr std::array<SettingsRender, 5> settingsRenders{{
    {SettingsTab::layouts, "settings-layouts-dark.png", true},
    {SettingsTab::displays, "settings-displays-light.png", false},
    {SettingsTab::terminals, "settings-apps-dark.png", true},
    {SettingsTab::shortcuts, "settings-shortcuts-dark.png", true},
    {SettingsTab::general, "settings-general-dark.png", true},
}};

// Steps count from 0 while the file names count from 1. There is no appearance field, as these
// pages are drawn dark.
struct OnboardingRender {
    int step;
    std::string_view fileName;
};

constexpr std::array<OnboardingRender, 2> onboardingRenders{{
    {0, "onboarding-step1-dark.png"},
    {1, "onboarding-step2-dark.png"},
}};

// The shortcut recorder of a rendered pane never hears a key.
class SilentBeeper final : public Beeper {
public:
    void beep() override {}
};

// Counts every event the application delivers while it exists.
class DeliveryCounter final : public QObject {
public:
    // A filter on the application object sees events before their receivers do. The application
    // must exist by now; the QObject destructor takes the filter off again.
    DeliveryCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* /*event*/) override
    {
        ++count_;
        // False lets the event go on to its receiver, so counting changes nothing about delivery.
        return false;
    }

private:
    int count_ = 0;
};

// Delivers posted events (layout requests, queued refreshes, deferred
// deletions) and what they cause, until a pass delivers nothing.
void deliverPendingEvents()
{
    const DeliveryCounter delivered;
    // A quiet queue costs one pass. If the first pass delivers twelve events and the second none,
    // the second is the last. When the bound is reached the function just returns, and the view is
    // drawn as it then stands.
    for (int pass = 0; pass < maximumDeliveryPasses; ++pass) {
        const int before = delivered.count();
        QCoreApplication::sendPostedEvents();
        // No event loop is running here, and the general call above leaves deferred deletions
        // queued in that case, so they are asked for by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Also handles what does not come from the posted queue, such as window system events and
        // timers that are due.
        QCoreApplication::processEvents();
        if (delivered.count() == before) {
            return;
        }
    }
}

ColorScheme schemeFor(bool dark) { return dark ? ColorScheme::dark : ColorScheme::light; }

SpatialHUDMessage sampleToast()
{
    return {.title = "Tiled 6 panes",
            .subtitle = "Adaptive Grid · 8pt · Studio Display",
            .presetGlyph = LayoutPreset::grid3x2,
            .accent = HUDAccentKind::brand};
}

// The bento sample with live observers and two running apps outside the
// catalogue, for the settings panes.
std::unique_ptr<CorvellaStore> settingsSampleStore()
{
    auto store = CorvellaStore::previewSample(PopoverViewMode::bento, false, LayoutPreset::adaptiveGrid, 6);
    store->setActiveObserverCount(5);
    store->setRunningUncatalogedApps({
        {.name = "Slack", .bundleID = "com.tinyspeck.slackmacgap", .category = AppCategory::custom, .isCustom = true},
        {.name = "Linear", .bundleID = "com.linear", .category = AppCategory::custom, .isCustom = true},
    });
    return store;
}

// The onboarding steps ask for the permission, so their sample is untrusted.
std::unique_ptr<CorvellaStore> onboardingSampleStore()
{
    auto store = CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::grid3x2, 6);
    store->setIsTrusted(false);
    return store;
}

// Writes the files of one run into its folder, which is there, reporting each
// one that could not be written.
class OutputWriter {
public:
    // Only a reference to the folder is kept, so it must outlive the writer.
    explicit OutputWriter(const PreviewOutputDirectory& directory)
        : directory_(directory)
    {
    }

    bool allWritten() const { return allWritten_; }

    // Writes the file with `write`, given the file's path.
    void produce(std::string_view fileName, const std::function<WriteFailure(const QString& path)>& write)
    {
        const QString path = directory_.filePath(fileName);
        // A value here means failure. The flag is never set back, so one failed file decides the
        // run's status even when later ones succeed.
        if (const WriteFailure failure = write(path)) {
            allWritten_ = false;
            std::cerr << "corvella: could not write " << path.toStdString() << ": " << failure->toStdString()
                      << std::endl;
        }
    }

private:
    const PreviewOutputDirectory& directory_;
    bool allWritten_ = true;
};

void renderDashboards(OutputWriter& output)
{
    for (const PanelRender& panel : panelRenders) {
        output.produce(panel.fileName, [&panel](const QString& path) {
            // Each panel gets a store of its own, so nothing one view changes can show in the next
            // image. It lives until the file is written, longer than the view that refers to it.
            const auto store =
                CorvellaStore::previewSample(panel.viewMode, panel.studioOpen, panel.preset, panel.slotCount);
            return PreviewRenderer::renderHostedPanelPNG(*store, panel.dark, path);
        });
    }
}

void renderToasts(OutputWriter& output)
{
    for (const ToastRender& toast : toastRenders) {
        output.produce(toast.fileName, [&toast](const QString& path) {
            const auto makeToast = [](ColorScheme scheme) -> std::unique_ptr<QWidget> {
                return std::make_unique<SpatialHUDView>(sampleToast(), scheme);
            };
            return PreviewRenderer::renderHostedViewPNG(makeToast, toastSize, toast.dark, path);
        });
    }
}

void renderSettings(OutputWriter& output)
{
    // One store and one beeper serve the five panes, and both outlive every view made in the loop.
    // The tab model is new for each pane.
    const auto store = settingsSampleStore();
    SilentBeeper beeper;
    for (const SettingsRender& pane : settingsRenders) {
        output.produce(pane.fileName, [&](const QString& path) {
            SettingsTabModel tabModel;
            // Set before the factory runs, so the view is built with its tab already selected.
            tabModel.setSelectedTab(pane.tab);
            const auto makeSettings = [&](ColorScheme scheme) -> std::unique_ptr<QWidget> {
                return std::make_unique<SettingsRootView>(*store, tabModel, beeper, scheme);
            };
            return PreviewRenderer::renderHostedViewPNG(makeSettings, SettingsRootView::windowSize, pane.dark, path);
        });
    }
}

void renderOnboarding(OutputWriter& output)
{
    const auto store = onboardingSampleStore();
    // Time stands still: with animations off nothing waits for it.
    VirtualClock clock;
    for (const OnboardingRender& page : onboardingRenders) {
        output.produce(page.fileName, [&](const QString& path) {
            OnboardingStateModel state;
            // As with the settings tabs, the step is set before the view is made.
            state.setStep(page.step);
            const auto makeOnboarding = [&](ColorScheme scheme) -> std::unique_ptr<QWidget> {
                return std::make_unique<OnboardingRootView>(*store, state, [](bool) {}, clock, scheme);
            };
            return PreviewRenderer::renderHostedViewPNG(makeOnboarding, OnboardingRootView::contentSize, true, path);
        });
    }
}

} // namespace

int PreviewRenderer::run(std::string_view outputDir)
{
    // Without the folder no file can be written: one line says why.
    const PreviewOutputDirectory directory(outputDir);
    // Tested before the application object exists, so a bad folder ends the run without starting
    // Qt's platform support.
    if (directory.failure()) {
        std::cerr << "corvella: " << *directory.failure() << std::endl;
        return 1;
    }
    int argc = 1;
    // QApplication keeps references to argc and argv, so they must stay valid for its whole life.
    // Declared before it, they are destroyed after it. The name is a writable array because argv
    // takes non-const characters.
    char programName[] = "corvella";
    char* argv[] = {programName, nullptr};
    QApplication application(argc, argv);
    // Needs the application object, and comes before the first view so that the views are built
    // with this style, font and animation setting.
    PreviewAppearance::applyToApplication();

    OutputWriter output(directory);
    // The gallery opens no window but still needs the application object, since Qt's fonts depend
    // on it.
    output.produce("menubar-gallery.png",
                   [](const QString& path) { return saveMenuBarGallery(MenuBarGallery::sampleStrips(), path); });
    renderDashboards(output);
    renderToasts(output);
    renderSettings(output);
    renderOnboarding(output);
    if (!output.allWritten()) {
        return 1;
    }
    std::cout << "Rendered previews to " << directory.path().string() << std::endl;
    return 0;
}

WriteFailure PreviewRenderer::renderHostedViewPNG(const ViewFactory& makeView, QSize size, bool dark,
                                                  const QString& file)
{
    const ColorScheme scheme = schemeFor(dark);
    // The environment's appearance, which anything the view does not colour
    // itself follows.
    QApplication::setPalette(PreviewAppearance::palette(scheme));
    // The off-screen window the view fills. As a child the view keeps its
    // size constraints to itself; a top-level view would hand them to the
    // platform window, which offscreen answers with a warning each time.
    QWidget window;
    // The window goes through the normal show and layout steps without appearing on a display.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(size);
    // The view has two owners for a while: this pointer and, after setParent, the window. Declared
    // after the window, the pointer is destroyed first, and the view's destructor takes it off the
    // window's child list, so it is not deleted twice. Swapping the two declarations would break
    // this.
    const std::unique_ptr<QWidget> view = makeView(scheme);
    view->setParent(&window);
    // Comes after setParent, which moves a widget to its new parent's origin.
    view->setGeometry(QRect(QPoint(), size));
    // Showing the window also shows the view, which was given its parent beforehand and needs no
    // show call of its own.
    window.show();
    deliverPendingEvents();

    QImage image(size * hostedScale, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return QStringLiteral("the image could not be allocated");
    }
    // Set before painting, so the view draws in points and fills the image: 268 points across
    // cover 536 pixels.
    image.setDevicePixelRatio(hostedScale);
    image.fill(PreviewAppearance::windowBackground(scheme));
    // Leaving out DrawWindowBackground keeps the colour filled in above as the backdrop wherever
    // the view paints nothing.
    view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return PngFile::write(image, file);
}

WriteFailure PreviewRenderer::renderHostedPanelPNG(CorvellaStore& store, bool dark, const QString& file)
{
    // The size depends on the store's view mode and drawer, so both must be set before this call.
    // Fractions of a point are cut off below.
    const Size size = PopoverPlacement::maximumSize(store.viewMode(), store.showStudioDrawer());
    const auto makeDashboard = [&store](ColorScheme scheme) -> std::unique_ptr<QWidget> {
        return std::make_unique<CorvellaDashboardView>(store, scheme);
    };
    return renderHostedViewPNG(makeDashboard, QSize(int(size.width), int(size.height)), dark, file);
}

WriteFailure PreviewRenderer::saveMenuBarGallery(std::span<const GalleryStrip> strips, const QString& file)
{
    // A null image from draw needs no check here, as the write reports it as a failure and leaves
    // the file as it was.
    return PngFile::write(MenuBarGallery::draw(strips), file);
}

} // namespace corvella
