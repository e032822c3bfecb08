#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPalette>
#include <QImage>

#include <vector>

#include "DesignTestSupport.h"
#include "ui/DesktopEntryChooser.h"
#include "ui/SystemTrayStatusItem.h"
#include "ui/design/MenuBarRenderer.h"

namespace corvella {
namespace {

class SystemTrayStatusItemTest : public ::testing::Test {
protected:
    SystemTrayStatusItemTest()
    {
        item.onClick = [this](StatusItemClick click) { clicks.push_back(click); };
    }

    SystemTrayStatusItem item;
    std::vector<StatusItemClick> clicks;
};

TEST_F(SystemTrayStatusItemTest, LeftAndRightClicksAreReportedOtherActivationsAreNot)
{
    Q_EMIT item.trayIcon().activated(QSystemTrayIcon::Trigger);
    Q_EMIT item.trayIcon().activated(QSystemTrayIcon::MiddleClick);
    Q_EMIT item.trayIcon().activated(QSystemTrayIcon::Context);

    ASSERT_EQ(clicks.size(), 2U);
    EXPECT_EQ(clicks[0], StatusItemClick{.button = StatusItemButton::left});
    EXPECT_EQ(clicks[1], StatusItemClick{.button = StatusItemButton::right});
}

// The tray reports the second press of a quick double click as a double
// click instead of a press: it still toggles the panel like any click.
TEST_F(SystemTrayStatusItemTest, TheSecondClickOfADoubleClickIsALeftClick)
{
    Q_EMIT item.trayIcon().activated(QSystemTrayIcon::Trigger);
    Q_EMIT item.trayIcon().activated(QSystemTrayIcon::DoubleClick);

    EXPECT_EQ(clicks, (std::vector<StatusItemClick>(2, StatusItemClick{.button = StatusItemButton::left})));
}

TEST_F(SystemTrayStatusItemTest, TheToolTipShowsAScreenNameThatLooksLikeMarkupAsItStands)
{
    const std::string toolTip = "Corvella \u2014 Auto \u00B7 Adaptive Grid (2/6) on "
                                "<b>x</b><img src=/some/local.png width=600 height=400>";

    item.setToolTip(toolTip);

    EXPECT_EQ(test::shownAsAutomaticText(item.trayIcon().toolTip()).toStdString(), toolTip);
}

TEST_F(SystemTrayStatusItemTest, TheIconIsTheSquareRenditionInEveryUsualSlotSize)
{
    const StatusImageContent content{.style = MenuBarIconStyle::statusDot, .occupiedCount = 2, .capacity = 6};
    item.setImage(content);
    QCoreApplication::processEvents();

    const QIcon icon = item.trayIcon().icon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32)}));
    // Without a tray to read, the palette tells the tray's darkness.
    EXPECT_EQ(item.drawsForDarkBar(), SystemTrayStatusItem::isDarkBar());
    for (const int side : {16, 22, 24, 32}) {
        const QImage shown = icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected =
            MenuBarRenderer::renderForSlot(MenuBarRenderer::Config::from(content, item.drawsForDarkBar(), 1), side)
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
        const QImage expected =
            MenuBarRenderer::renderForSlot(MenuBarRenderer::Config::from(content, item.drawsForDarkBar(), 1), 22);
        return item.trayIcon().icon().pixmap(QSize(22, 22), 1.0).toImage().convertToFormat(expected.format()) ==
            expected;
    };
    item.setImage(empty);
    QCoreApplication::processEvents();
    const qint64 emptyIcon = item.trayIcon().icon().cacheKey();

    item.setImage(empty);
    item.setImage(empty);
    QCoreApplication::processEvents();
    EXPECT_EQ(item.trayIcon().icon().cacheKey(), emptyIcon) << "the same image was drawn again";

    item.setImage(two);
    item.setImage(three);
    EXPECT_EQ(item.trayIcon().icon().cacheKey(), emptyIcon) << "drawn before the turn ended";
    QCoreApplication::processEvents();
    EXPECT_TRUE(drawn(three));
}

TEST_F(SystemTrayStatusItemTest, WithoutATrayTheGeometryIsNone)
{
    // The offscreen platform has no tray.
    EXPECT_EQ(item.geometry(), std::nullopt);
}

TEST_F(SystemTrayStatusItemTest, PaletteChangeReportsAnAppearanceChange)
{
    int changes = 0;
    item.onAppearanceChange = [&changes] { ++changes; };
    const QPalette saved = QApplication::palette();

    QPalette dark = saved;
    dark.setColor(QPalette::Window, Qt::black);
    QApplication::setPalette(dark);
    EXPECT_TRUE(SystemTrayStatusItem::isDarkBar());
    QPalette light = saved;
    light.setColor(QPalette::Window, Qt::white);
    QApplication::setPalette(light);
    EXPECT_FALSE(SystemTrayStatusItem::isDarkBar());

    QApplication::setPalette(saved);
    EXPECT_GE(changes, 2);
}

TEST(DesktopEntryChooserTest, OffersDesktopEntriesFromTheApplicationsFolderWithTheMessage)
{
    QFileDialog dialog;

    DesktopEntryChooser::configure(dialog, "Choose an Application", "Select <any> app to tile.");

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose an Application"));
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("Applications (*.desktop)")});
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(DesktopEntryChooser::startFolder()).absolutePath());
    const auto* message = dialog.findChild<QLabel*>(QStringLiteral("chooserMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Select <any> app to tile."));
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
}

} // namespace
} // namespace corvella
