/*
 * Drives a tray status item on a platform without a tray and checks its clicks, tool tip and icon,
 * then the dialog that picks a desktop entry. The fixture records the clicks the item reports, so
 * a test emits the tray icon's activation signal and reads the record straight afterwards. Images
 * take one step more: setImage only asks for a drawing, and the event loop has to run before the
 * icon shows it. The bar arithmetic is tested apart from all this, through a static function that
 * gets its rectangles as arguments.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QLabel>
#include <QImage>

#include <vector>

#include "DesignTestSupport.h"
#include "ui/DesktopEntryChooser.h"
#include "ui/FileDialogIcons.h"
#include "ui/SystemTrayStatusItem.h"
#include "ui/design/MenuBarRenderer.h"

namespace corvella {
namespace {

class SystemTrayStatusItemTest : public ::testing::Test {
protected:
    SystemTrayStatusItemTest()
    {
        // Set in the constructor body, when both members exist: the handler writes to clicks,
        // which is constructed after item.
        item.onClick = [this](StatusItemClick click) { clicks.push_back(click); };
    }

    SystemTrayStatusItem item;
    std::vector<StatusItemClick> clicks;
};

// The buttons of the clicks reported.
std::vector<StatusItemButton> buttons(const std::vector<StatusItemClick>& clicks)
{
    std::vector<StatusItemButton> result;
    for (const StatusItemClick& click : clicks) {
        result.push_back(click.button);
    }
    return result;
}

TEST_F(SystemTrayStatusItemTest, LeftAndRightClicksAreReportedWithThePointersPlaceOtherActivationsAreNot)
{
    // The activation signal carries no position, so the pointer is placed first and its position
    // has to turn up in the report.
    QCursor::setPos(140, 12);
    Q_EMIT item.trayIcon().activated(QSystemTrayIcon::Trigger);
    // Trigger counts as left and Context as right; the middle click between them must leave no
    // entry, so two clicks are recorded, not three.
    Q_EMIT item.trayIcon().activated(QSystemTrayIcon::MiddleClick);
    Q_EMIT item.trayIcon().activated(QSystemTrayIcon::Context);

    EXPECT_EQ(buttons(clicks), (std::vector{StatusItemButton::left, StatusItemButton::right}));
    for (const StatusItemClick& click : clicks) {
        // The offscreen screen has no bar: the pixel under the pointer.
        EXPECT_EQ(click.pointerPlace, (Rect{140, 12, 1, 1}));
        EXPECT_FALSE(click.control || click.option || click.shift || click.command);
    }
}

// On a 1280 × 1024 screen, a bar 24 high or wide along one edge.
TEST(SystemTrayStatusItemPlaceTest, AClickOnABarStandsForTheBarsWidthAcrossIt)
{
    // The available rectangle is the screen less the bar, and the side where the two differ is the
    // bar's edge. For the bottom bar it ends at y = 1000 and the pointer is at (300, 1012): the
    // place keeps x = 300 with a width of 1 and spans y from 1000 over 24 pixels. Where the two
    // rectangles are equal there is no bar to span, and the one pixel under the pointer remains.
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        const char* bar;
        QRect available;
        QPoint pointer;
        QRect place;
    } cases[] = {
        {"top", QRect(0, 24, 1280, 1000), QPoint(12, 10), QRect(12, 0, 1, 24)},
        {"bottom", QRect(0, 0, 1280, 1000), QPoint(300, 1012), QRect(300, 1000, 1, 24)},
        {"left", QRect(24, 0, 1256, 1024), QPoint(8, 500), QRect(0, 500, 24, 1)},
        {"right", QRect(0, 0, 1256, 1024), QPoint(1270, 40), QRect(1256, 40, 24, 1)},
        {"none (a bar that reserves no room)", screen, QPoint(12, 10), QRect(12, 10, 1, 1)},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(SystemTrayStatusItem::placeAcrossBar(row.pointer, screen, row.available), row.place) << row.bar;
    }
}

// The tray reports the second press of a quick double click as a double
// click instead of a press: it still toggles the panel like any click.
TEST_F(SystemTrayStatusItemTest, TheSecondClickOfADoubleClickIsALeftClick)
{
    Q_EMIT item.trayIcon().activated(QSystemTrayIcon::Trigger);
    Q_EMIT item.trayIcon().activated(QSystemTrayIcon::DoubleClick);

    EXPECT_EQ(buttons(clicks), (std::vector{StatusItemButton::left, StatusItemButton::left}));
}

TEST_F(SystemTrayStatusItemTest, TheToolTipShowsAScreenNameThatLooksLikeMarkupAsItStands)
{
    const std::string toolTip = "Corvella \u2014 Auto \u00B7 Adaptive Grid (2/6) on "
                                "<b>x</b><img src=/some/local.png width=600 height=400>";

    item.setToolTip(toolTip);

    // The comparison is with the text as displayed, not with the raw property, so the stored
    // string may differ from the input, for instance by escaping.
    EXPECT_EQ(test::shownAsAutomaticText(item.trayIcon().toolTip()).toStdString(), toolTip);
}

TEST_F(SystemTrayStatusItemTest, WithoutATrayToReadTheIconIsTheRenditionForAnyTrayInEveryUsualSlotSize)
{
    const StatusImageContent content{.style = MenuBarIconStyle::statusDot, .occupiedCount = 2, .capacity = 6};
    item.setImage(content);
    // Without this turn of the event loop the icon would not hold the new content yet.
    QCoreApplication::processEvents();

    // The offscreen platform has no tray: no place for the icon, no colour.
    EXPECT_EQ(item.geometry(), std::nullopt);
    EXPECT_EQ(item.trayIsDark(), std::nullopt);
    const QIcon icon = item.trayIcon().icon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32)}));
    for (const int side : {16, 22, 24, 32}) {
        // A device pixel ratio of 1.0 asks for the slot's own pixel size. Both images are
        // converted to one format because QImage counts images of different formats as unequal.
        const QImage shown = icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected =
            MenuBarRenderer::renderForSlotOnAnyBar(MenuBarRenderer::Config::from(content, true, 1), side)
                .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, expected) << side;
    }
}

TEST_F(SystemTrayStatusItemTest, TheIconIsDrawnOncePerEventLoopTurnFromTheLastImageAndOnlyWhenItChanges)
{
    const StatusImageContent empty{.occupiedCount = 0, .capacity = 6};
    const StatusImageContent two{.occupiedCount = 2, .capacity = 6};
    const StatusImageContent three{.occupiedCount = 3, .capacity = 6};
    const auto drawn = [this](const StatusImageContent& content) {
        // No tray to read here: the rendition for any tray.
        const QImage expected =
            MenuBarRenderer::renderForSlotOnAnyBar(MenuBarRenderer::Config::from(content, true, 1), 22);
        return item.trayIcon().icon().pixmap(QSize(22, 22), 1.0).toImage().convertToFormat(expected.format()) ==
            expected;
    };
    item.setImage(empty);
    QCoreApplication::processEvents();
    // The key identifies the icon's contents, so finding the same key later shows that no new icon
    // was set in the meantime.
    const qint64 emptyIcon = item.trayIcon().icon().cacheKey();

    item.setImage(empty);
    item.setImage(empty);
    QCoreApplication::processEvents();
    EXPECT_EQ(item.trayIcon().icon().cacheKey(), emptyIcon) << "the same image was drawn again";

    // Two changes in one turn: the old icon must outlast both calls, and a single pass of the
    // event loop then shows the later content.
    item.setImage(two);
    item.setImage(three);
    EXPECT_EQ(item.trayIcon().icon().cacheKey(), emptyIcon) << "drawn before the turn ended";
    QCoreApplication::processEvents();
    EXPECT_TRUE(drawn(three));
}

TEST(DesktopEntryChooserTest, OffersDesktopEntriesFromTheApplicationsFolderWithTheMessage)
{
    FileDialogIcons icons;
    QFileDialog dialog;

    DesktopEntryChooser::configure(dialog, icons, "Choose an Application", "Select <any> app to tile.");

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose an Application"));
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("Applications (*.desktop)")});
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(DesktopEntryChooser::startFolder()).absolutePath());
    // The label is found by its object name, so that name is part of what configure has to keep.
    const auto* message = dialog.findChild<QLabel*>(QStringLiteral("chooserMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Select <any> app to tile."));
    // Automatic format detection could take "<any>" for a tag and hide it; plain text keeps the
    // message whole.
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
}

} // namespace
} // namespace corvella
