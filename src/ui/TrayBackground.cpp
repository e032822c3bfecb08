/*
 * Judges a tray's darkness from a screen grab of the icon's slot. isDarkAt finds the screen, grabs
 * the slot and passes the picture on to isDarkBehind, which averages the lightness of the pixels
 * the icon leaves clear and compares the mean with one half. Both give none when there is too
 * little to go by, so a caller can keep its earlier answer.
 */
#include "ui/TrayBackground.h"

#include <QColor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace corvella {

namespace {

// Fewer uncovered pixels than this say more about antialiasing than about
// the tray.
constexpr int fewestSamples = 8;

} // namespace

std::optional<bool> TrayBackground::isDarkBehind(const QImage& shown, const QImage& icon)
{
    if (shown.isNull() || icon.isNull()) {
        return std::nullopt;
    }
    // A 22 by 22 icon in a 30 by 24 slot is scaled to 24 by 24 and placed at (3, 0); columns 0 to
    // 2 and 27 to 29 then lie outside it and count as tray.
    const QSize side = icon.size().scaled(shown.size(), Qt::KeepAspectRatio);
    const QImage placed = icon.scaled(side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QPoint offset((shown.width() - side.width()) / 2, (shown.height() - side.height()) / 2);
    double lightness = 0;
    int samples = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint inIcon = QPoint(x, y) - offset;
            // Even a faint alpha rules a pixel out, since its colour is partly the icon's.
            if (placed.valid(inIcon) && qAlpha(placed.pixel(inIcon)) != 0) {
                continue;
            }
            lightness += shown.pixelColor(x, y).lightnessF();
            ++samples;
        }
    }
    if (samples < fewestSamples) {
        return std::nullopt;
    }
    return lightness / samples < 0.5;
}

std::optional<bool> TrayBackground::isDarkAt(const QRect& slot, const QImage& icon)
{
    QScreen* screen = QGuiApplication::screenAt(slot.center());
    if (screen == nullptr || slot.isEmpty()) {
        return std::nullopt;
    }
    // grabWindow counts from the screen's own corner, while the slot is in global coordinates.
    const QRect local = slot.translated(-screen->geometry().topLeft());
    const QImage shown = screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
    // On a scaled screen the grab can be larger than the slot, such as 48 by 48 for 24 by 24; this
    // brings it back to the slot's units. A failed grab stays null and gives none.
    return isDarkBehind(shown.scaled(slot.size()), icon);
}

} // namespace corvella
