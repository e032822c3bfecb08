#include "app/CorvellaApplication.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/ArgumentScan.h"
#include "app/CorvellaController.h"
#include "app/EventSourceWatcher.h"
#include "app/PrivateRuntimeFolder.h"
#include "app/QtScheduler.h"
#include "app/ShutdownSignals.h"
#include "app/SingleInstanceLock.h"
#include "app/UpdateChecker.h"
#include "app/UserDefaults.h"
#include "platform/PlatformFactory.h"
#include "platform/ThreadExecutor.h"
#include "state/CorvellaStore.h"
#include "ui/DesktopEntryChooser.h"
#include "ui/NativeWindows.h"
#include "ui/SystemTrayStatusItem.h"
#include "ui/dashboard/PopoverPanelController.h"
#include "ui/design/DesktopIconTheme.h"
#include "ui/design/MenuBarRenderer.h"
#include "ui/design/Motion.h"
#include "ui/design/QtScreenScale.h"
#include "ui/design/RealTerminalIcons.h"
#include "ui/design/SpatialOverlayController.h"
#include "ui/onboarding/OnboardingWindowController.h"
#include "ui/preview/PreviewRenderer.h"
#include "ui/settings/SettingsWindowController.h"
#include "windows/QtMainThreadExecutor.h"

namespace corvella {

namespace {

constexpr auto instanceLockTimeout = std::chrono::seconds(3);

// The platform theme, style, scale and font resolution a user may choose.
constexpr std::array previewUnsetVariables{
    "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
    "QT_ENABLE_HIGHDPI_SCALING"};

// Only asks the event loop to end, so the steps after exec() in runApplication still run.
void quitApplication()
{
    QCoreApplication::quit();
}

bool compositorRunning()
{
    return NativeWindows::forApplication().compositorRunning();
}

} // namespace

int CorvellaApplication::main(int argc, char** argv)
{
    // Scanned before a Qt application object exists, because runPreview has to change environment
    // variables that are read when one is made.
    const auto arguments = argumentList(argc, argv);
    if (const auto outputDirectory = previewOutputDirectory(arguments)) {
        return runPreview(*outputDirectory);
    }
    return runApplication(argc, argv);
}

int CorvellaApplication::runPreview(std::string_view outputDirectory)
{
    // Read when the application object is made: the views render without
    // any display, and at one scale whatever the user's settings say.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (const char* variable : previewUnsetVariables) {
        ::unsetenv(variable);
    }
    const PrivateRuntimeFolder runtimeFolder;
    return PreviewRenderer::run(outputDirectory);
}

int CorvellaApplication::runApplication(int argc, char** argv)
{
    const auto backend = selectedBackendName();
    if (!backend) {
        std::cerr << "corvella: " << platformVariable << " names no backend (use \"x11\" or \"sim\")\n";
        return 1;
    }
    // Everything shown or logged from here on speaks the backend's words.
    usePlatformWords(*backendWords(*backend));
    auto instance = SingleInstanceLock::acquire(SingleInstanceLock::defaultLockFile(), instanceLockTimeout);
    if (!instance.lock) {
        std::cerr << "corvella: " << instance.failure << '\n';
        return 1;
    }
    PlatformStart start = makePlatform(*backend);
    for (const std::string& problem : start.problems) {
        std::cerr << "corvella: " << problem << '\n';
    }
    if (!start.platform) {
        return 1;
    }
    auto& platform = start.platform;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvella"));
    QApplication::setApplicationVersion(QStringLiteral(CORVELLA_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    // Before any widget: Qt's own icon loader reads theme files blocking.
    DesktopIconTheme::install();
    RealTerminalIcons::setWorkspace(platform->workspace.get());
    Motion::setMotionPreference(platform->motionPreference.get());

    // Declared so that the worker's queue is finished (destroyed first) while
    // the completion executor and the platform still exist.
    QtMainThreadExecutor completionExecutor;
    ThreadExecutor workerExecutor;
    EventSourceWatcher eventSourceWatcher(*platform->eventSource);
    QtScheduler scheduler;
    UserDefaults defaults(UserDefaults::defaultFile());
    CorvellaStore store;
    UpdateChecker updateChecker(UpdateChecker::Options::fromBuildAndEnvironment());

    PopoverPanelController popover(store, *platform->outsidePressMonitor, &compositorRunning);
    SettingsWindowController settingsWindow(store, *platform->beeper);
    OnboardingWindowController onboarding(store, *platform->accessibility, scheduler);
    SpatialOverlayController overlay(scheduler, *platform->screens, &compositorRunning);
    SystemTrayStatusItem statusItem;
    // Qt docks the icon by itself once a tray starts.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        std::cerr << "corvella: no system tray runs on this display; the Corvella icon appears once one starts, "
                     "and the hot keys work meanwhile\n";
    }
    // The tool tip reads only the store, so it follows every change of it.
    const auto refreshToolTip = [&statusItem, &store] { statusItem.setToolTip(MenuBarRenderer::tooltip(store)); };
    QObject::connect(&store, &CorvellaStore::changed, &statusItem, refreshToolTip);
    DesktopEntryChooser appChooser;
    QtScreenScale screenScale;

    CorvellaController controller(
        *platform, defaults, store, updateChecker, scheduler, workerExecutor, completionExecutor,
        ControllerServices{popover, settingsWindow, onboarding, overlay, statusItem, appChooser, screenScale},
        quitApplication);
    // SIGTERM and SIGINT end the loop like the quit command does; the
    // shutdown below then runs for every way out.
    const ShutdownSignals shutdownSignals(quitApplication);

    controller.applicationDidFinishLaunching();
    refreshToolTip();
    const int status = QApplication::exec();
    controller.applicationWillTerminate();
    RealTerminalIcons::setWorkspace(nullptr);
    Motion::setMotionPreference(nullptr);
    return status;
}

} // namespace corvella
