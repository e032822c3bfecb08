#include <gtest/gtest.h>

#include "ui/design/OverlayPlacement.h"

namespace corvella {
namespace {

constexpr Rect primaryFrame{0, 0, 2560, 1440};

TEST(OverlayPlacementTest, TheToastSitsCentredAboveTheBottomOfTheVisibleFrame)
{
    const struct {
        const char* name;
        Rect visibleFrame;
        Rect expected;
    } cases[] = {
        {"primary with a bottom panel", {0, 40, 2560, 1375}, {1146, 78, 268, 52}},
        // mid x - 134 = 826.5 and -1094.5: halves go away from zero.
        {"half up", {0, 0, 1921, 1080}, {827, 38, 268, 52}},
        {"half down", {-1921, 0, 1921, 1080}, {-1095, 38, 268, 52}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(OverlayPlacement::hudFrame(row.visibleFrame, 1), row.expected) << row.name;
    }
}

TEST(OverlayPlacementTest, ABadgeIsCentredOnItsWindow)
{
    const Rect badge = OverlayPlacement::badgeFrame({100, 50, 800, 600}, primaryFrame, 1);
    EXPECT_EQ(badge, (Rect{466, 1056, 68, 68}));

    const ScreenPlacement primary{primaryFrame, QPointF(0, 0), 1};
    EXPECT_EQ(OverlayPlacement::badgeGeometry({100, 50, 800, 600}, primaryFrame, primary), QRect(466, 316, 68, 68));
}

TEST(OverlayPlacementTest, OnAScreenAboveThePrimaryTheToastKeepsItsOffsets)
{
    // Above the primary; Qt has that screen's corner at the root origin.
    const ScreenPlacement above{{0, 1440, 1920, 1080}, QPointF(0, 0), 1};
    // A 30-point panel at the bottom of that screen.
    const QRect toast = OverlayPlacement::hudGeometry({0, 1470, 1920, 1050}, primaryFrame, above);
    // Its bottom edge 38 above the panel: 1080 - 30 - 38 = 1012.
    EXPECT_EQ(toast, QRect(826, 1012 - 52, 268, 52));
}

TEST(OverlayPlacementTest, AtRatioTwoPointsCountTwoPixelsAndQtGetsPoints)
{
    // Left of the primary, at ratio 2, its corner at the root origin.
    const ScreenPlacement left{{-2560, 0, 2560, 1440}, QPointF(0, 0), 2};

    // The window's centre is 1060 x 500 pixels into that screen: 530 x 250
    // points; the badge's corner 34 points up and left of it.
    const Rect window{-2000, 100, 1000, 800};
    EXPECT_EQ(OverlayPlacement::badgeFrame(window, primaryFrame, 2), (Rect{-1568, 872, 136, 136}));
    EXPECT_EQ(OverlayPlacement::badgeGeometry(window, primaryFrame, left), QRect(496, 216, 68, 68));

    // The toast: centred (1280 - 134 points) and 38 points above the bottom.
    const QRect toast = OverlayPlacement::hudGeometry({-2560, 0, 2560, 1440}, primaryFrame, left);
    EXPECT_EQ(toast, QRect(640 - 134, 720 - 38 - 52, 268, 52));
}

} // namespace
} // namespace corvella
