#include "ui/SystemTrayStatusItem.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ui/NativeWindows.h"
#include "ui/PlainText.h"
#include "ui/QuickMenuBuilder.h"
#include "ui/TrayBackground.h"
#include "ui/design/MenuBarRenderer.h"

namespace corvella {

namespace {

// The slot sizes tray hosts give, in points.
constexpr int usualSlotSides[] = {16, 22, 24, 32};

double screenRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// The side of the square the tray draws the icon in: its slot's shorter side.
int slotSide(const QRect& slot) { return std::min(slot.width(), slot.height()); }

// The sides, in pixels, the icon is drawn at: the usual slot sizes at one
// pixel per point and at the screen's ratio, and the tray's own slot.
std::vector<int> pixelSides(const QRect& slot)
{
    const double ratio = screenRatio();
    std::vector<int> sides;
    for (const int side : usualSlotSides) {
        sides.push_back(side);
        sides.push_back(int(std::lround(side * ratio)));
    }
    if (!slot.isEmpty()) {
        sides.push_back(int(std::lround(slotSide(slot) * ratio)));
    }
    std::sort(sides.begin(), sides.end());
    sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
    return sides;
}

// For the tray's darkness where it was read, else for any tray; `side`
// pixels a side.
QImage slotImage(const StatusImageContent& content, std::optional<bool> darkBar, int side)
{
    const auto config = MenuBarRenderer::Config::from(content, darkBar.value_or(true), 1);
    return darkBar ? MenuBarRenderer::renderForSlot(config, side) : MenuBarRenderer::renderForSlotOnAnyBar(config, side);
}

// The icon as plain pixmaps, one per pixel size, so that the tray draws it
// pixel for pixel: Qt's icon window in an XEmbed tray asks for its own
// size in pixels, and a StatusNotifierItem host picks the size it shows
// among those sent (Qt does not send pixmaps of another pixel ratio whole).
QIcon statusIcon(const StatusImageContent& content, std::optional<bool> darkBar, const QRect& slot)
{
    QIcon icon;
    for (const int side : pixelSides(slot)) {
        icon.addPixmap(QPixmap::fromImage(slotImage(content, darkBar, side)));
    }
    return icon;
}

Rect rectOf(const QRect& rect)
{
    return Rect{double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height())};
}

// Along one axis, the first and last pixel of a click's place: the
// pointer's own, or, beyond the available run, the bar's whole thickness
// from the available run to the screen's edge.
std::pair<int, int> acrossBar(int pointer, std::pair<int, int> available, std::pair<int, int> screen)
{
    if (pointer < available.first) {
        return {screen.first, available.first - 1};
    }
    if (pointer > available.second) {
        return {available.second + 1, screen.second};
    }
    return {pointer, pointer};
}

// Where a click at `pointer` was, on the screen under it.
std::optional<Rect> pointerPlace(QPoint pointer)
{
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    if (screen == nullptr) {
        return std::nullopt;
    }
    return rectOf(SystemTrayStatusItem::placeAcrossBar(pointer, screen->geometry(), screen->availableGeometry()));
}

// Whether two quick menus show the same items (their actions aside: the
// same items stand for the same commands).
bool showSameItems(const QuickMenuModel& a, const QuickMenuModel& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const QuickMenuItem& x, const QuickMenuItem& y) {
        return x.kind == y.kind && x.title == y.title && x.keyEquivalent == y.keyEquivalent &&
            x.checked == y.checked && x.visible == y.visible && x.enabled == y.enabled &&
            showSameItems(x.submenu, y.submenu);
    });
}

// The model without key equivalents. The menu's shortcut column is made of
// the text after a tab in the title, which a StatusNotifierItem host would
// show as part of the title.
QuickMenuModel withoutKeyEquivalents(QuickMenuModel model)
{
    for (QuickMenuItem& item : model) {
        item.keyEquivalent.reset();
        item.submenu = withoutKeyEquivalents(std::move(item.submenu));
    }
    return model;
}

// Whether Qt shows the icon through a StatusNotifierItem host: a tray is
// there, but Qt made no window of its own for the icon, as it does in an
// XEmbed tray as soon as it finds one.
bool showsThroughStatusNotifierHost()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return QSystemTrayIcon::isSystemTrayAvailable() &&
        std::none_of(windows.begin(), windows.end(),
                     [](const QWidget* window) { return NativeWindows::forApplication().isTrayIconWindow(*window); });
}

} // namespace

QRect SystemTrayStatusItem::placeAcrossBar(QPoint pointer, const QRect& screen, const QRect& available)
{
    const auto [top, bottom] =
        acrossBar(pointer.y(), {available.top(), available.bottom()}, {screen.top(), screen.bottom()});
    const auto [left, right] =
        acrossBar(pointer.x(), {available.left(), available.right()}, {screen.left(), screen.right()});
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

SystemTrayStatusItem::SystemTrayStatusItem()
{
    drawIcon();
    connect(&trayIcon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { handleActivation(reason); });
    qApp->installEventFilter(this);
    trayIcon_.show();
    if (showsThroughStatusNotifierHost()) {
        exportQuickMenu();
    }
}

void SystemTrayStatusItem::exportQuickMenu()
{
    exportedMenu_ = std::make_unique<QMenu>();
    // The host asks before it shows its copy: the right click that asks for
    // the quick menu, whose items then replace the exported ones.
    connect(exportedMenu_.get(), &QMenu::aboutToShow, this, [this] {
        refillingExportedMenu_ = true;
        report(StatusItemButton::right);
        refillingExportedMenu_ = false;
    });
    trayIcon_.setContextMenu(exportedMenu_.get());
}

SystemTrayStatusItem::~SystemTrayStatusItem()
{
    if (openMenu_) {
        delete openMenu_.data();
    }
}

void SystemTrayStatusItem::setImage(const StatusImageContent& content)
{
    content_ = content;
    if (drawPending_) {
        return;
    }
    // The controller sets the image after every event: the icon is drawn once
    // the event loop has handled what is pending, from the last image set.
    drawPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            drawPending_ = false;
            checkTrayBackground();
            drawIcon();
            refreshExportedMenu();
        },
        Qt::QueuedConnection);
}

void SystemTrayStatusItem::refreshExportedMenu()
{
    // A StatusNotifierItem host shows the copy of the menu it holds at once
    // when asked, sized for the items it holds then: keep the copy current
    // with each change of state, so that the items filled in as it shows
    // differ from it in their marks at most.
    if (exportedMenu_ && currentQuickMenu) {
        refillExportedMenu(currentQuickMenu());
    }
}

void SystemTrayStatusItem::refillExportedMenu(const QuickMenuModel& model)
{
    QuickMenuModel exported = withoutKeyEquivalents(model);
    // Each refill sends the host every item anew.
    if (!showSameItems(exported, exportedItems_)) {
        QuickMenuBuilder::refill(*exportedMenu_, exported);
        exportedItems_ = std::move(exported);
    }
}

void SystemTrayStatusItem::drawIcon()
{
    const QRect slot = trayIcon_.geometry();
    const DrawnIcon wanted{content_, trayIsDark_, slotSide(slot), screenRatio()};
    // Setting the icon shown again would repaint the tray for nothing and
    // leave one more set of pixmaps in Qt's pixmap cache.
    if (wanted == drawn_) {
        return;
    }
    drawn_ = wanted;
    trayIcon_.setIcon(statusIcon(content_, trayIsDark_, slot));
}

void SystemTrayStatusItem::checkTrayBackground()
{
    trayBackgroundCheckPending_ = false;
    const QRect slot = trayIcon_.geometry();
    if (slot.isEmpty()) {
        return;
    }
    // The icon on screen is the one last drawn, for the darkness it was drawn for.
    const QImage shown = trayIcon_.icon().pixmap(QSize(slotSide(slot), slotSide(slot))).toImage();
    const std::optional<bool> dark = TrayBackground::isDarkAt(slot, shown);
    if (!dark || dark == trayIsDark_) {
        return;
    }
    trayIsDark_ = dark;
    drawIcon();
}

void SystemTrayStatusItem::scheduleTrayBackgroundCheck()
{
    if (trayBackgroundCheckPending_) {
        return;
    }
    trayBackgroundCheckPending_ = true;
    // Once the tray's paint has reached the screen.
    QTimer::singleShot(0, this, [this] { checkTrayBackground(); });
}

void SystemTrayStatusItem::setToolTip(const std::string& toolTip)
{
    const QString text = PlainText::toolTip(QString::fromStdString(toolTip));
    if (text != trayIcon_.toolTip()) {
        trayIcon_.setToolTip(text);
    }
}

std::optional<Rect> SystemTrayStatusItem::geometry() const
{
    const QRect area = trayIcon_.geometry();
    if (area.isEmpty()) {
        return std::nullopt;
    }
    return rectOf(area);
}

void SystemTrayStatusItem::showQuickMenu(const QuickMenuModel& model)
{
    if (refillingExportedMenu_) {
        refillExportedMenu(model);
        return;
    }
    if (openMenu_) {
        openMenu_->close();
    }
    QMenu* menu = QuickMenuBuilder::build(model).release();
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    openMenu_ = menu;
    const QRect area = trayIcon_.geometry();
    menu->popup(area.isEmpty() ? QCursor::pos() : area.bottomLeft());
}

bool SystemTrayStatusItem::eventFilter(QObject* watched, QEvent* event)
{
    // Qt's own window for the icon in an XEmbed tray: each paint of it shows
    // the tray behind the icon anew.
    if (event->type() == QEvent::Paint && NativeWindows::forApplication().isTrayIconWindow(*watched)) {
        scheduleTrayBackgroundCheck();
    }
    return QObject::eventFilter(watched, event);
}

void SystemTrayStatusItem::handleActivation(QSystemTrayIcon::ActivationReason reason)
{
    // A quick second click arrives as a double click alone; it is a click too.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
        report(StatusItemButton::left);
    } else if (reason == QSystemTrayIcon::Context) {
        report(StatusItemButton::right);
    }
}

void SystemTrayStatusItem::report(StatusItemButton button)
{
    StatusItemClick click{.button = button};
    click.pointerPlace = pointerPlace(QCursor::pos());
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    click.control = modifiers.testFlag(Qt::ControlModifier);
    click.option = modifiers.testFlag(Qt::AltModifier);
    click.shift = modifiers.testFlag(Qt::ShiftModifier);
    click.command = modifiers.testFlag(Qt::MetaModifier);
    if (onClick) {
        onClick(click);
    }
}

} // namespace corvella
