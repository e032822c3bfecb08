#include "ui/SystemTrayStatusItem.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "ui/QuickMenuBuilder.h"
#include "ui/design/MenuBarRenderer.h"

namespace corvella {

namespace {

double imageScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 2.0;
    // A 1x tray still gets a 2x image, as the status image rules say.
    return std::max(ratio, 2.0);
}

// The status image centred on a square canvas.
QIcon statusIcon(const StatusImageContent& content, bool darkBar)
{
    const double scale = imageScale();
    const QImage image = MenuBarRenderer::render(MenuBarRenderer::Config::from(content, darkBar, scale));
    const QSizeF imageSize = image.deviceIndependentSize();
    const double side = std::max(imageSize.width(), imageSize.height());
    const int pixels = static_cast<int>(std::ceil(side * scale));
    QPixmap canvas(pixels, pixels);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawImage(QPointF((side - imageSize.width()) / 2, (side - imageSize.height()) / 2), image);
    painter.end();
    return QIcon(canvas);
}

} // namespace

SystemTrayStatusItem::SystemTrayStatusItem()
{
    trayIcon_.setIcon(statusIcon(StatusImageContent{}, isDarkBar()));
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
    trayIcon_.setIcon(statusIcon(content, isDarkBar()));
}

void SystemTrayStatusItem::setToolTip(const std::string& toolTip)
{
    trayIcon_.setToolTip(QString::fromStdString(toolTip));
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
    return QObject::eventFilter(watched, event);
}

void SystemTrayStatusItem::handleActivation(QSystemTrayIcon::ActivationReason reason)
{
    StatusItemClick click;
    if (reason == QSystemTrayIcon::Trigger) {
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
