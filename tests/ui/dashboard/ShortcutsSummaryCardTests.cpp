/*
 * Tests the shortcuts list first as plain row data, computed from key bindings and refused
 * actions, then as a painted card inside a whole dashboard view. The painted test puts its
 * conflict into the store, makes the view, and judges the result by rendered pixels and by the
 * calls the delegate recorded.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "DashboardTestSupport.h"
#include "ui/dashboard/ShortcutsSummaryCard.h"
#include "ui/design/SystemColors.h"

namespace corvella::test {
namespace {

using Row = ShortcutsSummaryCard::Row;

TEST(ShortcutsSummary, TheFourMainCommandsAreListedWithTheirKeysAndRefusals)
{
    const HotKeyBindings defaults = defaultHotKeyBindings();
    EXPECT_EQ(ShortcutsSummaryCard::rows({defaults, {}}),
              (std::vector<Row>{{HotKeyAction::tile, "Tile", "Ctrl+Alt+6", false},
                                {HotKeyAction::zoom, "Zoom", "Ctrl+Alt+Z", false},
                                {HotKeyAction::promote, "Slot 1", "Ctrl+Alt+1", false},
                                {HotKeyAction::rotate, "Rotate", "Ctrl+Alt+R", false}}));

    // An action without a binding keeps its row and shows a dash, so the indexes of the rows after
    // it do not shift.
    HotKeyBindings missingZoom = defaults;
    missingZoom.erase(HotKeyAction::zoom);
    const std::vector<Row> rows =
        ShortcutsSummaryCard::rows({missingZoom, {HotKeyAction::rotate, HotKeyAction::cycleLayout}});
    EXPECT_EQ(rows[1].keycap, QStringLiteral("—"));
    EXPECT_FALSE(rows[1].isRefused);
    EXPECT_TRUE(rows[3].isRefused);
    EXPECT_EQ(rows.size(), 4u) << "a refused action of no row adds none";
}

class ShortcutsCard : public DashboardTest {
protected:
    ShortcutsCard() { useSample(PopoverViewMode::bento, LayoutPreset::adaptiveGrid, 3); }

    ShortcutsSummaryCard& shortcutsOf(const CorvellaDashboardView& view)
    {
        return cardIn<ShortcutsSummaryCard>(*view.body().shortcutsSummary());
    }
};

// Whether the list paints the orange warning in its row `index`, left of the
// key caps, which all end at the same edge.
bool paintsWarningIn(QWidget& list, std::size_t index, std::size_t rowCount, ColorScheme scheme)
{
    const QImage image = render(list, list.size());
    // The list holds one gap of 4.5 fewer than it has rows, so adding one makes the height divide
    // evenly. Four rows of 20 give 93.5, and (93.5 + 4.5) / 4 is a pitch of 24.5.
    const double rowPitch = (list.height() + 4.5) / double(rowCount);
    const int top = int(double(index) * rowPitch);
    // Leaves out the gap below the row.
    const int bottom = int(double(index) * rowPitch + rowPitch - 4.5);
    const QColor orange = SystemColors::orange(scheme);
    for (int y = top; y < bottom; ++y) {
        for (int x = list.width() / 2; x < list.width(); ++x) {
            if (colorNear(image.pixelColor(x, y), orange, 24)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(ShortcutsCard, ARefusedShortcutShowsTheOrangeWarningAndCustomizeOpensTheSettings)
{
    store->setShortcutConflicts({HotKeyAction::zoom});
    const auto view = makeView();
    ShortcutsSummaryCard& card = shortcutsOf(*view);
    // The row above must stay without orange, which proves the warning belongs to the refused
    // action's row.
    EXPECT_FALSE(paintsWarningIn(card.list(), 0, 4, ColorScheme::dark));
    EXPECT_TRUE(paintsWarningIn(card.list(), 1, 4, ColorScheme::dark));

    clickCentre(card.customizeButton());
    EXPECT_EQ(delegate.calls, Calls{"triggerOpenSettings(shortcuts)"});
}

} // namespace
} // namespace corvella::test
