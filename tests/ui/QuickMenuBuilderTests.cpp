/*
 * Builds real QMenu objects from small menu models and reads the resulting actions back, without
 * opening a menu on screen. The helpers below make a model item from a title, list a menu's texts
 * and find an action by its text. Tests that choose an item call trigger() and then run the event
 * loop, because the item's own action is queued rather than called on the spot.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <string>
#include <vector>

#include "ui/QuickMenuBuilder.h"

namespace corvella {
namespace {

// Lists one level only: a submenu appears as its title. Separators become "---", so their position
// can be compared along with the titles.
QStringList texts(const QMenu& menu)
{
    QStringList result;
    for (const QAction* action : menu.actions()) {
        result << (action->isSeparator() ? QStringLiteral("---") : action->text());
    }
    return result;
}

// Compares the whole text, so an item with a key equivalent would need its tab and key in `text`
// too. Returns the first match, or null when there is none.
QAction* actionNamed(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

QuickMenuItem item(std::string title)
{
    // Sets the title and leaves the other members at their defaults, which the tests rely on to
    // give a visible, enabled, unchecked item without a key.
    return QuickMenuItem{.title = std::move(title)};
}

TEST(QuickMenuBuilderTest, KeepsOrderAndSeparatorsAndLeavesHiddenItemsOut)
{
    auto hidden = item("Undo Last Tile");
    hidden.visible = false;
    const QuickMenuModel model{item("Tile Managed Windows"), hidden, QuickMenuItem::separator(),
                               item("Quit Corvella")};

    const auto menu = QuickMenuBuilder::build(model);

    EXPECT_EQ(texts(*menu), (QStringList{"Tile Managed Windows", "---", "Quit Corvella"}));
}

TEST(QuickMenuBuilderTest, TitlesArePlainText)
{
    const auto menu = QuickMenuBuilder::build({item("Main & Stack")});

    // Doubled, so Qt shows one ampersand and makes no mnemonic of it.
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Main && Stack"));
}

TEST(QuickMenuBuilderTest, OnlyCheckedItemsCarryACheckMark)
{
    auto on = item("Automatically Retile");
    on.checked = true;
    const auto menu = QuickMenuBuilder::build({on, item("Launch at Login")});

    EXPECT_TRUE(menu->actions().at(0)->isChecked());
    EXPECT_FALSE(menu->actions().at(1)->isChecked());
    // Stronger than being unchecked: triggering a checkable action would toggle it and give it a
    // mark.
    EXPECT_FALSE(menu->actions().at(1)->isCheckable());
}

TEST(QuickMenuBuilderTest, DisabledItemStaysListed)
{
    auto disabled = item("Rotate Slots");
    disabled.enabled = false;
    const auto menu = QuickMenuBuilder::build({disabled});

    // Indexing with at(0) also proves that the item is in the menu, since a disabled item must not
    // be dropped as a hidden one is.
    EXPECT_FALSE(menu->actions().at(0)->isEnabled());
}

TEST(QuickMenuBuilderTest, SubmenusHoldTheirOwnItems)
{
    auto grid = item("2 × 2 Grid");
    grid.checked = true;
    auto layout = item("Layout: 2 × 2 Grid");
    layout.submenu = {item("Adaptive Grid"), grid};
    const auto menu = QuickMenuBuilder::build({layout});

    const QMenu* submenu = menu->actions().at(0)->menu();
    // An action without a submenu returns null here, so the test has to stop before the pointer is
    // used.
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Layout: 2 × 2 Grid"));
    EXPECT_EQ(texts(*submenu), (QStringList{"Adaptive Grid", "2 × 2 Grid"}));
    EXPECT_TRUE(submenu->actions().at(1)->isChecked());
}

TEST(QuickMenuBuilderTest, KeyEquivalentFillsTheShortcutColumnAsWritten)
{
    auto tile = item("Tile Managed Windows");
    tile.keyEquivalent = "Ctrl+Alt+Shift+R";
    const auto menu = QuickMenuBuilder::build({tile, item("Welcome Guide…")});

    // Text after a tab is what the menu draws right-aligned as the key; the
    // menu itself handles no key.
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Tile Managed Windows\tCtrl+Alt+Shift+R"));
    // A shortcut set on the action would make Qt react to the key as well as show it.
    EXPECT_TRUE(menu->actions().at(0)->shortcut().isEmpty());
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Welcome Guide…"));
}

TEST(QuickMenuBuilderTest, ChosenActionRunsOnceFromTheLoopAfterwards)
{
    int runs = 0;
    auto tile = item("Tile Managed Windows");
    tile.action = [&runs] { ++runs; };
    auto menu = QuickMenuBuilder::build({tile});

    menu->actions().at(0)->trigger();
    // Still zero, because triggering only queues the call.
    EXPECT_EQ(runs, 0);
    // The action outlives the menu that offered it.
    menu.reset();
    QCoreApplication::processEvents();

    // Exactly one: the queued call survived the menu's deletion and was not delivered twice.
    EXPECT_EQ(runs, 1);
}

TEST(QuickMenuBuilderTest, SubmenuItemActionsRun)
{
    std::vector<std::string> chosen;
    auto bento = item("Bento");
    bento.action = [&chosen] { chosen.push_back("bento"); };
    auto mode = item("Dashboard Mode");
    mode.submenu = {item("Compact"), bento};
    const auto menu = QuickMenuBuilder::build({mode});

    // The item sits one level down, so the search starts from the submenu. A missing item would
    // give a null pointer here.
    actionNamed(*menu->actions().at(0)->menu(), QStringLiteral("Bento"))->trigger();
    QCoreApplication::processEvents();

    EXPECT_EQ(chosen, std::vector<std::string>{"bento"});
}

} // namespace
} // namespace corvella
