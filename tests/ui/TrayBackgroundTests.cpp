#include <gtest/gtest.h>

#include <QImage>

#include <optional>

#include "ui/TrayBackground.h"

namespace corvella {
namespace {

// An icon that covers the left half of its square and leaves the rest clear.
QImage halfCoveringIcon(int side)
{
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side / 2; ++x) {
            icon.setPixelColor(x, y, Qt::white);
        }
    }
    return icon;
}

// A slot as the screen shows it: the tray's colour, the icon's left half
// drawn over it in `iconColor`.
QImage shownSlot(QSize size, QColor tray, QColor iconColor, int iconSide)
{
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(tray);
    const int left = (size.width() - iconSide) / 2;
    const int top = (size.height() - iconSide) / 2;
    for (int y = top; y < top + iconSide; ++y) {
        for (int x = left; x < left + iconSide / 2; ++x) {
            shown.setPixelColor(x, y, iconColor);
        }
    }
    return shown;
}

TEST(TrayBackgroundTest, TheTrayShowingThroughTheIconDecides)
{
    const struct {
        const char* name;
        QImage shown;
        QImage icon;
        std::optional<bool> dark;
    } cases[] = {
        {"a dark tray under a light icon", shownSlot({22, 22}, QColor(0x2B, 0x2E, 0x36), Qt::white, 22),
         halfCoveringIcon(22), true},
        {"a light tray under a dark icon", shownSlot({22, 22}, QColor(0xDC, 0xDC, 0xDC), Qt::black, 22),
         halfCoveringIcon(22), false},
        {"an icon drawn at twice the slot's pixels", shownSlot({24, 24}, QColor(0x20, 0x20, 0x20), Qt::white, 24),
         halfCoveringIcon(48), true},
        // A 24-pixel icon in a 24 × 30 slot, centred: a light band above and
        // below it would mislead an uncentred reading.
        {"a slot taller than wide", shownSlot({24, 30}, QColor(0x10, 0x10, 0x10), Qt::white, 24),
         halfCoveringIcon(24), true},
        {"an icon that covers the whole slot", shownSlot({22, 22}, Qt::black, Qt::white, 22),
         [] {
             QImage icon(22, 22, QImage::Format_ARGB32_Premultiplied);
             icon.fill(Qt::white);
             return icon;
         }(),
         std::nullopt},
        {"nothing shown", QImage(), halfCoveringIcon(22), std::nullopt},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(TrayBackground::isDarkBehind(row.shown, row.icon), row.dark) << row.name;
    }
}

} // namespace
} // namespace corvella
