/*
 * Builds the settings window once and reuses it for later shows. show() puts the requested tab
 * into the tab model first, so a window built on that call starts on the right tab, and then
 * restores, shows, raises and activates the window. The shell owns the root view as its Qt child,
 * and the controller holds the shell and keeps a plain pointer to the root view.
 */
#include "ui/settings/SettingsWindowController.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include "ui/QueuedRefresh.h"
#include "ui/design/ColorScheme.h"
#include "ui/design/MovableByBackground.h"
#include "ui/settings/SettingsRootView.h"

namespace corvella {

namespace {

// The top-level window around the root view, movable by its background. A
// change of the desktop's palette redraws the views in the new scheme, later:
// the palette change reaches every widget in turn, which must all still exist.
class SettingsWindowShell final : public QWidget {
public:
    explicit SettingsWindowShell(SettingsRootView* root)
        : QWidget(nullptr,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                      Qt::WindowMinimizeButtonHint)
        , root_(root)
        , followScheme_([this] { root_->setColorScheme(ColorSchemes::live()); })
    {
        setWindowTitle(QStringLiteral("Corvella Settings"));
        root_->setParent(this);
        setFixedSize(SettingsRootView::windowSize);
        root_->setGeometry(rect());
        new MovableByBackground(*this);
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange) {
            followScheme_.request();
        }
        return QWidget::event(event);
    }

private:
    SettingsRootView* root_;
    QueuedRefresh followScheme_;
};

} // namespace

SettingsWindowController::SettingsWindowController(CorvellaStore& store, Beeper& beeper)
    : store_(store)
    , beeper_(beeper)
{
}

SettingsWindowController::~SettingsWindowController() = default;

void SettingsWindowController::show(std::optional<SettingsTab> tab)
{
    // Without a tab the model keeps the tab that was selected last.
    if (tab) {
        tabModel_.setSelectedTab(*tab);
    }
    if (!window_) {
        buildWindow();
    }
    // Clears only the minimised flag and leaves the other state flags alone; show() by itself
    // would leave a minimised window minimised.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void SettingsWindowController::buildWindow()
{
    rootView_ = new SettingsRootView(store_, tabModel_, beeper_, ColorSchemes::live());
    window_ = std::make_unique<SettingsWindowShell>(rootView_);
    // The primary screen is null when no screen is attached; the window then keeps its default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window_->size());
        // A 688 × 524 window in an available area of 1920 × 1040 at the origin gets its top left
        // corner at (616, 258).
        frame.moveCenter(screen->availableGeometry().center());
        window_->move(frame.topLeft());
    }
}

} // namespace corvella
