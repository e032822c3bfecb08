/*
 * Converts platform rectangles to Qt's global coordinates, and finds the screen whose corner and
 * ratio that conversion needs.
 */
#include "ui/design/QtGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/DisplaySelection.h"

namespace corvella {

QRectF QtGeometry::fromPlatform(const Rect& rect, const Rect& primaryFrame, const ScreenPlacement& screen)
{
    const Rect topLeft = DisplaySelection::topLeftRect(rect, primaryFrame);
    const Rect screenTopLeft = DisplaySelection::topLeftRect(screen.platformFrame, primaryFrame);
    // A zero or negative ratio counts as 1, so the divisions below stay finite.
    const double ratio = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1;
    // With ratio 2, a Qt corner at x 1920, a screen whose top-left form starts at 1920 and a
    // rectangle at 2120 of width 800, x becomes 1920 + 200 / 2 = 2020 and the width 400.
    return QRectF(screen.qtTopLeft.x() + (topLeft.x - screenTopLeft.x) / ratio,
                  screen.qtTopLeft.y() + (topLeft.y - screenTopLeft.y) / ratio, topLeft.width / ratio,
                  topLeft.height / ratio);
}

ScreenPlacement QtGeometry::placement(const QScreen& screen, const Rect& platformFrame)
{
    return ScreenPlacement{platformFrame, QPointF(screen.geometry().topLeft()), screen.devicePixelRatio()};
}

const QScreen* QtGeometry::screenNamed(const std::string& connectorName)
{
    const QString qtName = QString::fromStdString(connectorName);
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == qtName) {
            return screen;
        }
    }
    return QGuiApplication::primaryScreen();
}

} // namespace corvella
