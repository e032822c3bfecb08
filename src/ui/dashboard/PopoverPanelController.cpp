/*
 * Opens, resizes and dismisses one panel. open() works out the place, shows the panel and then
 * starts two monitors, the key filter and the outside-press observer. What they detect goes
 * through closeSoon() to a queued close(), which stops both before it hides the panel. isOpen_
 * makes close() and resizing do nothing while closed, and anchor_ remembers the status item of the
 * latest opening.
 */
#include "ui/dashboard/PopoverPanelController.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

#include "platform/OutsidePressMonitor.h"
#include "ui/dashboard/CorvellaDashboardView.h"
#include "ui/dashboard/FloatingPopoverPanel.h"
#include "ui/dashboard/PopoverKeyFilter.h"
#include "ui/dashboard/PopoverPlacement.h"
#include "ui/design/ColorScheme.h"

namespace corvella {

namespace {

// The visible area when no screen is known.
constexpr Rect fallbackVisibleArea{0, 0, 1440, 900};

Rect toRect(const QRect& rect) { return {double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height())}; }

QRect toQRect(Point topLeft, Size size)
{
    // The casts cut fractions off toward zero: 10.9 becomes 10.
    return {int(topLeft.x), int(topLeft.y), int(size.width), int(size.height)};
}

QSize toQSize(Size size) { return {int(size.width), int(size.height)}; }

Rect visibleArea(const QScreen* screen)
{
    // Null arrives here without an anchor, or when the anchor's centre lies on no screen.
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? toRect(screen->availableGeometry()) : fallbackVisibleArea;
}

// The screen holding the anchor's centre; none without an anchor.
const QScreen* anchorScreen(const std::optional<Rect>& anchor)
{
    if (!anchor) {
        return nullptr;
    }
    return QGuiApplication::screenAt(QPoint(int(anchor->midX()), int(anchor->midY())));
}

} // namespace

PopoverPanelController::PopoverPanelController(CorvellaStore& store, OutsidePressMonitor& outsidePresses,
                                               std::function<bool()> compositorRunning)
    : store_(store)
    , outsidePresses_(outsidePresses)
    , compositorRunning_(std::move(compositorRunning))
{
    const Size size = PopoverPlacement::maximumSize(store_.viewMode(), store_.showStudioDrawer());
    panel_ = std::make_unique<FloatingPopoverPanel>(toQSize(size), compositorRunning_());
    dashboard_ = new CorvellaDashboardView(store_, ColorSchemes::live());
    panel_->setContent(dashboard_);
    // This path closes at once, while the key filter's goes through closeSoon().
    panel_->onEscape = [this] { close(); };
    panel_->onAppearanceChange = [this] { dashboard_->setColorScheme(ColorSchemes::live()); };
}

// The monitor outlives the controller, and its observer captures `this`, so it must be removed
// here.
PopoverPanelController::~PopoverPanelController() { removeDismissMonitors(); }

void PopoverPanelController::open(std::optional<Rect> statusItemGeometry, PopoverViewMode viewMode, bool studioOpen)
{
    anchor_ = statusItemGeometry;
    const Rect visible = visibleArea(anchorScreen(anchor_));
    const Size size = PopoverPlacement::targetSize(viewMode, studioOpen, visible);
    const Point topLeft = PopoverPlacement::openedTopLeft(size, visible, anchor_);
    panel_->present(toQRect(topLeft, size), compositorRunning_());
    isOpen_ = true;
    // open() may be called while already open. Without this the new token would overwrite the old
    // one, and the first observer could no longer be removed.
    removeDismissMonitors();
    installDismissMonitors();
    if (onOpen) {
        onOpen();
    }
}

void PopoverPanelController::close()
{
    if (!isOpen_) {
        return;
    }
    // Cleared before the rest, so that a second close(), nested or still queued, stops at the
    // check above and onClose runs once per opening.
    isOpen_ = false;
    removeDismissMonitors();
    panel_->dismiss();
    if (onClose) {
        onClose();
    }
}

void PopoverPanelController::resizeKeepingTopRightPinned(PopoverViewMode viewMode, bool studioOpen)
{
    if (!isOpen_) {
        return;
    }
    // The screen the panel is on now comes first; the anchor's is only the substitute.
    const QScreen* screen = panel_->screen();
    const Rect visible = visibleArea(screen != nullptr ? screen : anchorScreen(anchor_));
    const Size size = PopoverPlacement::targetSize(viewMode, studioOpen, visible);
    const Rect current = toRect(panel_->geometry());
    if (PopoverPlacement::hasSize(current.size(), size)) {
        return;
    }
    panel_->animateGeometry(toQRect(PopoverPlacement::resizedTopLeft(current, size, visible), size));
}

void PopoverPanelController::installDismissMonitors()
{
    keyFilter_ = std::make_unique<PopoverKeyFilter>([this] { closeSoon(false); }, [this] { closeSoon(true); });
    outsidePressToken_ = outsidePresses_.addObserver([this] { handleOutsidePress(); });
}

void PopoverPanelController::removeDismissMonitors()
{
    if (outsidePressToken_) {
        outsidePresses_.removeObserver(*outsidePressToken_);
        outsidePressToken_.reset();
    }
    keyFilter_.reset();
}

// The monitor tells no position: the pointer's is read now. A press on the
// status item is its own click, which toggles the panel.
void PopoverPanelController::handleOutsidePress()
{
    const QPoint pointer = QCursor::pos();
    if (anchor_ && anchor_->contains({double(pointer.x()), double(pointer.y())})) {
        return;
    }
    closeSoon(false);
}

void PopoverPanelController::closeSoon(bool thenOpenSettings)
{
    // The call must be queued because close() destroys the key filter, whose eventFilter() may
    // still be running. The panel is the context object, so calls still waiting when it is
    // destroyed are dropped and never reach a dead controller.
    QMetaObject::invokeMethod(
        panel_.get(),
        [this, thenOpenSettings] {
            close();
            // This runs even if the panel was closed in the meantime and close() did nothing.
            if (thenOpenSettings && onOpenSettingsShortcut) {
                onOpenSettingsShortcut();
            }
        },
        Qt::QueuedConnection);
}

} // namespace corvella
