#include "ui/SystemTrayStatusItem.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <iterator>

#include "ui/PlainText.h"
#include "ui/QuickMenuBuilder.h"
#include "ui/TrayBackground.h"
#include "ui/design/MenuBarRenderer.h"

namespace corvella {

namespace {

// The slot sizes tray hosts give.
constexpr int usualSlotSides[] = {16, 22, 24, 32};

double imageScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QImage slotImage(const StatusImageContent& content, bool darkBar, int side)
{
    return MenuBarRenderer::renderForSlot(MenuBarRenderer::Config::from(content, darkBar, imageScale()), side);
}

// The side of the square the tray draws the icon in: its slot's shorter side.
int slotSide(const QRect& slot) { return std::min(slot.width(), slot.height()); }

// The icon in every usual slot size and in the tray's own, so that the tray
// draws it pixel for pixel.
QIcon statusIcon(const StatusImageContent& content, bool darkBar, const QRect& slot)
{
    QIcon icon;
    for (const int side : usualSlotSides) {
        icon.addPixmap(QPixmap::fromImage(slotImage(content, darkBar, side)));
    }
    if (!slot.isEmpty() && std::find(std::begin(usualSlotSides), std::end(usualSlotSides), slotSide(slot)) ==
                               std::end(usualSlotSides)) {
        icon.addPixmap(QPixmap::fromImage(slotImage(content, darkBar, slotSide(slot))));
    }
    return icon;
}

} // namespace

SystemTrayStatusItem::SystemTrayStatusItem()
{
    drawIcon();
    connect(&trayIcon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { handleActivation(reason); });
    qApp->installEventFilter(this);
    trayIcon_.show();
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
        },
        Qt::QueuedConnection);
}

void SystemTrayStatusItem::drawIcon()
{
    const QRect slot = trayIcon_.geometry();
    const DrawnIcon wanted{content_, trayIsDark_.value_or(isDarkBar()), slotSide(slot), imageScale()};
    // Setting the icon shown again would repaint the tray for nothing and
    // leave one more set of pixmaps in Qt's pixmap cache.
    if (wanted == drawn_) {
        return;
    }
    drawn_ = wanted;
    drawnForDarkBar_ = wanted.darkBar;
    trayIcon_.setIcon(statusIcon(content_, drawnForDarkBar_, slot));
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
    if (*dark != drawnForDarkBar_) {
        drawIcon();
    }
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
    return Rect{static_cast<double>(area.x()), static_cast<double>(area.y()), static_cast<double>(area.width()),
                static_cast<double>(area.height())};
}

void SystemTrayStatusItem::showQuickMenu(const QuickMenuModel& model)
{
    if (openMenu_) {
        openMenu_->close();
    }
    QMenu* menu = QuickMenuBuilder::build(model).release();
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    openMenu_ = menu;
    const QRect area = trayIcon_.geometry();
    menu->popup(area.isEmpty() ? QCursor::pos() : area.bottomLeft());
}

bool SystemTrayStatusItem::isDarkBar()
{
    return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
}

bool SystemTrayStatusItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && onAppearanceChange) {
        onAppearanceChange();
    }
    // Qt's own window for the icon in an XEmbed tray: each paint of it shows
    // the tray behind the icon anew.
    if (event->type() == QEvent::Paint && watched->inherits("QSystemTrayIconSys")) {
        scheduleTrayBackgroundCheck();
    }
    return QObject::eventFilter(watched, event);
}

void SystemTrayStatusItem::handleActivation(QSystemTrayIcon::ActivationReason reason)
{
    StatusItemClick click;
    // A quick second click arrives as a double click alone; it is a click too.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
        click.button = StatusItemButton::left;
    } else if (reason == QSystemTrayIcon::Context) {
        click.button = StatusItemButton::right;
    } else {
        return;
    }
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
