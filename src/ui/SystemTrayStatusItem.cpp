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

namespace corvella {

namespace {

// The status image is 26 x 22 points; the canvas is square.
constexpr double imageWidth = 26;
constexpr double imageHeight = 22;

double imageScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 2.0;
    // A 1x tray still gets a 2x image, as the status image rules say.
    return std::max(ratio, 2.0);
}

// Three by two cells in the tray's foreground colour.
void drawPlaceholder(QPainter& painter, const QRectF& area, bool darkBar)
{
    const QColor foreground = darkBar ? QColor::fromRgbF(1, 1, 1, 0.88F) : QColor::fromRgbF(0.08F, 0.08F, 0.08F, 0.82F);
    constexpr double gap = 1.6;
    const double cellWidth = (area.width() - 2 * gap) / 3;
    const double cellHeight = (area.height() - gap) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(foreground);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF cell(area.left() + column * (cellWidth + gap), area.top() + row * (cellHeight + gap),
                              cellWidth, cellHeight);
            painter.drawRoundedRect(cell, 1.5, 1.5);
        }
    }
}

QIcon placeholderIcon(bool darkBar)
{
    const double scale = imageScale();
    const double side = std::max(imageWidth, imageHeight);
    const int pixels = static_cast<int>(std::ceil(side * scale));
    QPixmap canvas(pixels, pixels);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF image((side - imageWidth) / 2, (side - imageHeight) / 2, imageWidth, imageHeight);
    drawPlaceholder(painter, QRectF(image.left() + 3.5, image.top() + 4.25, 19, 13.5), darkBar);
    painter.end();
    return QIcon(canvas);
}

} // namespace

SystemTrayStatusItem::SystemTrayStatusItem()
{
    trayIcon_.setIcon(placeholderIcon(isDarkBar()));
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

void SystemTrayStatusItem::setImage(const StatusImageContent&)
{
    trayIcon_.setIcon(placeholderIcon(isDarkBar()));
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
