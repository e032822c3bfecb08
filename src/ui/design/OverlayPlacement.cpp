/*
 * Places the toast and the badge in two steps: a frame is worked out in platform pixels, then
 * turned into Qt geometry for one screen. Both steps must use the same placement, because its
 * pixel ratio scales the frame that is then converted.
 */
#include "ui/design/OverlayPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include "core/DisplaySelection.h"

namespace corvella {

namespace {

QRect wholeQtGeometry(const Rect& platformFrame, const Rect& primaryFrame, const ScreenPlacement& screen, QSize size)
{
    const QRectF geometry = QtGeometry::fromPlatform(platformFrame, primaryFrame, screen);
    // Only the position is converted and rounded; the size stays the fixed one in points, so
    // rounding never changes it.
    return {QPoint(static_cast<int>(std::lround(geometry.x())), static_cast<int>(std::lround(geometry.y()))), size};
}

} // namespace

Rect OverlayPlacement::hudFrame(const Rect& visibleFrame, double devicePixelRatio)
{
    const double width = hudSize.width() * devicePixelRatio;
    const double height = hudSize.height() * devicePixelRatio;
    // For a visible frame 1920 wide at the origin and ratio 2, this gives x = 960 - 268 = 692 and
    // y = 76.
    return Rect{std::round(visibleFrame.midX() - width / 2), std::round(visibleFrame.minY() + 38 * devicePixelRatio),
                width, height};
}

Rect OverlayPlacement::badgeFrame(const Rect& actualFrame, const Rect& primaryFrame, double devicePixelRatio)
{
    const double side = badgeSize.width() * devicePixelRatio;
    // Subtracting from the primary frame's top flips the y axis: top 1080, window middle 400 and
    // side 68 give 1080 - 400 - 34 = 646.
    return Rect{std::round(actualFrame.midX() - side / 2),
                std::round(primaryFrame.maxY() - actualFrame.midY() - side / 2), side, side};
}

QRect OverlayPlacement::hudGeometry(const Rect& visibleFrame, const Rect& primaryFrame, const ScreenPlacement& screen)
{
    return wholeQtGeometry(hudFrame(visibleFrame, screen.devicePixelRatio), primaryFrame, screen, hudSize);
}

QRect OverlayPlacement::badgeGeometry(const Rect& actualFrame, const Rect& primaryFrame, const ScreenPlacement& screen)
{
    return wholeQtGeometry(badgeFrame(actualFrame, primaryFrame, screen.devicePixelRatio), primaryFrame, screen,
                           badgeSize);
}

ScreenPlacement OverlayPlacement::screenAt(Point point, const std::vector<Screen>& screens, const Rect& fallbackFrame)
{
    const Screen* chosen = screens.empty() ? nullptr : &screens.front();
    for (const Screen& screen : screens) {
        if (screen.frame.contains(point)) {
            chosen = &screen;
            break;
        }
    }
    const Rect frame = chosen != nullptr ? chosen->frame : fallbackFrame;
    const QScreen* qtScreen =
        chosen != nullptr ? QtGeometry::screenNamed(chosen->connectorName) : QGuiApplication::primaryScreen();
    if (qtScreen == nullptr) {
        // Without a Qt screen, points count as pixels from a zero origin.
        return ScreenPlacement{frame, QPointF(), 1};
    }
    return QtGeometry::placement(*qtScreen, frame);
}

} // namespace corvella
