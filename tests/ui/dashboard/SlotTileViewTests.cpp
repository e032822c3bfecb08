/*
 * Tests the rules a slot tile follows for its buttons, title, accent and tool tip. The tests set
 * the view's public fields directly and read the answers back, with no dashboard, store or
 * painting involved.
 */
#include <gtest/gtest.h>

#include <QRectF>

#include "ui/dashboard/SlotTileView.h"
#include "ui/design/CorvellaPalette.h"

namespace corvella::test {
namespace {

// One tile state and the answers expected for it. The zoom column stands for the hover buttons as
// a group, and promote differs from it in slot 1.
struct VisibilityCase {
    const char* label;
    double width;
    double height;
    int slotNumber;
    bool hovering;
    bool previewing;
    bool promote;
    bool zoom;
    bool title;
    bool compact;
};

TEST(SlotTileView, ButtonsShowOnHoverOfWideTilesOutsideAPreviewAndTitlesOnTallTiles)
{
    // The limits are inclusive and independent: a tile 72 wide gets its buttons but is still
    // compact, because full size needs at least 86 by 48. Cases just under each limit pin down the
    // comparison.
    const VisibilityCase cases[] = {
        {"hovered, large, slot 2", 140, 80, 2, true, false, true, true, true, false},
        {"slot 1 has no promote button", 140, 80, 1, true, false, false, true, true, false},
        {"not hovered", 140, 80, 2, false, false, false, false, true, false},
        {"while previewing", 140, 80, 2, true, true, false, false, true, false},
        {"narrower than 72", 71.9, 80, 2, true, false, false, false, true, true},
        {"exactly 72 wide", 72, 80, 2, true, false, true, true, true, true},
        {"lower than 40 has no title", 140, 39.9, 2, true, false, true, true, false, true},
        {"exactly 40 high", 140, 40, 2, false, false, false, false, true, true},
        {"narrower than 86 is compact", 85.9, 80, 2, false, false, false, false, true, true},
        {"lower than 48 is compact", 140, 47.9, 2, false, false, false, false, true, true},
        {"86 by 48 is full size", 86, 48, 2, false, false, false, false, true, false},
    };
    for (const VisibilityCase& c : cases) {
        SlotTileView view;
        view.slot.slotNumber = c.slotNumber;
        view.tileWidth = c.width;
        view.tileHeight = c.height;
        view.isHovering = c.hovering;
        view.isPreviewingHover = c.previewing;
        EXPECT_EQ(view.showsPromoteButton(), c.promote) << c.label;
        EXPECT_EQ(view.showsHoverButtons(), c.zoom) << c.label;
        EXPECT_EQ(view.showsTitle(), c.title) << c.label;
        EXPECT_EQ(view.isCompact(), c.compact) << c.label;
        // A button's frame must exist exactly when the button is shown, or drawing and hit testing
        // could disagree.
        const QRectF frame(0, 0, c.width, c.height);
        EXPECT_EQ(view.zoomButtonFrame(frame).has_value(), c.zoom) << c.label;
        EXPECT_EQ(view.promoteButtonFrame(frame).has_value(), c.promote) << c.label;
    }
}

TEST(SlotTileView, TheAccentTellsZoomedFromFocusedFromTheAppsOwn)
{
    SlotTileView view;
    view.slot.bundleID = "com.mitchellh.ghostty";
    EXPECT_EQ(view.accent(), CorvellaPalette::terminalAccent("com.mitchellh.ghostty"));
    // The states pile up without a reset, so the order of precedence is tested too: focus beats
    // the app's own accent, and zoom beats focus.
    view.slot.isFocused = true;
    EXPECT_EQ(view.accent(), CorvellaPalette::brand().base);
    view.isZoomed = true;
    EXPECT_EQ(view.accent(), CorvellaPalette::amber().base);
    EXPECT_STREQ(view.zoomSymbol(), "arrow.down.right.and.arrow.up.left");
    EXPECT_EQ(view.zoomToolTip(), QStringLiteral("Restore from Zoom"));
    view.isZoomed = false;
    EXPECT_STREQ(view.zoomSymbol(), "arrow.up.left.and.arrow.down.right");
    EXPECT_EQ(view.zoomToolTip(), QStringLiteral("Zoom Window"));
}

TEST(SlotTileView, TheToolTipNamesTheAppTheTitleAndTheSlot)
{
    SlotTileView view;
    view.slot.appName = "Ghostty";
    // White space around the title is trimmed, but the dash inside it stays.
    view.slot.title = "  zsh — api-server \n";
    view.slot.slotNumber = 2;
    EXPECT_EQ(view.toolTip().toStdString(), "Ghostty — zsh — api-server (Slot 2)");
    // A title of white space alone counts as missing and the app's name takes its place, hence the
    // name twice.
    view.slot.title = " \t";
    EXPECT_EQ(view.toolTip().toStdString(), "Ghostty — Ghostty (Slot 2)");
}

} // namespace
} // namespace corvella::test
