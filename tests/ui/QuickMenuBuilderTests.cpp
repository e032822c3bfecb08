/*
 * Checks how a list of QuickMenuItem values becomes a QMenu: which entries appear, with what text,
 * check mark, shortcut and submenu, and how a chosen entry runs its action. Most tests build a
 * small model and inspect the resulting QAction objects without opening the menu. Actions are
 * deferred to the event loop, so tests that trigger one must process events before looking at its
 * effect.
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

// Writes separators as dashes, so that one list comparison covers order, titles and separators.
QStringList texts(const QMenu& menu)
{
    QStringList result;
    for (const QAction* action : menu.actions()) {
        result << (action->isSeparator() ? QStringLiteral("---") : action->text());
    }
    return result;
}

// Compares the text as the QAction holds it, where an ampersand is doubled. Returns the first
// match, or null if there is none.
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
    return QuickMenuItem{.title = std::move(title)};
}

TEST(QuickMenuBuilderTest, KeepsOrderAndSeparatorsAndLeavesHiddenItemsOut)
{
    auto hidden = item("Undo Last Tile");
    hidden.visible = false;
    const QuickMenuModel model{item("Tile Managed Windows"), hidden, QuickMenuItem::separator(),
                               item("Quit Corvella")};

    const auto menu = QuickMenuBuilder::build(model);

    // The hidden item leaves no entry at all, not even a disabled one; the separator after it
    // stays.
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
    // Being unchecked is not enough: a checkable action may be drawn with an empty box, so items
    // that are off must not be checkable either.
    EXPECT_FALSE(menu->actions().at(1)->isCheckable());
}

TEST(QuickMenuBuilderTest, DisabledItemStaysListed)
{
    auto disabled = item("Rotate Slots");
    disabled.enabled = false;
    const auto menu = QuickMenuBuilder::build({disabled});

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
    // Stops the test here if there is no submenu, as the lines below dereference it.
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Layout: 2 × 2 Grid"));
    EXPECT_EQ(texts(*submenu), (QStringList{"Adaptive Grid", "2 × 2 Grid"}));
    EXPECT_TRUE(submenu->actions().at(1)->isChecked());
}

// One row of the shortcut table: the key as the model describes it and the Qt sequence it has to
// become. The name becomes part of the test's name.
struct KeyCase {
    const char* name;
    QuickMenuKeyEquivalent equivalent;
    QKeySequence expected;
};

class QuickMenuKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(QuickMenuKeyTest, ShowsTheKeyWithExactlyItsModifiers)
{
    auto tile = item("Tile Managed Windows");
    tile.keyEquivalent = GetParam().equivalent;
    const auto menu = QuickMenuBuilder::build({tile});

    const QAction* action = menu->actions().at(0);
    // Compares the whole sequence, so a modifier too many fails just as a missing one does.
    EXPECT_EQ(action->shortcut(), GetParam().expected);
    // Qt can leave shortcuts out of context menus, so the action has to ask for its own to be
    // shown.
    EXPECT_TRUE(action->isShortcutVisibleInContextMenu());
}

// Control, option, shift and command map to Ctrl, Alt, Shift and Meta. Keys are given as
// characters, even the arrow, and a lower-case z becomes Key_Z. GoogleTest accepts only letters,
// digits and underscores in the generated names, so a new row needs a name without spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickMenuKeyTest,
    ::testing::Values(
        KeyCase{"ControlOption6", {.key = "6", .control = true, .option = true}, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_6)},
        KeyCase{"CommandIsMeta", {.key = "z", .option = true, .command = true}, QKeySequence(Qt::ALT | Qt::META | Qt::Key_Z)},
        KeyCase{"ShiftArrow", {.key = "\u2192", .control = true, .shift = true}, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right)},
        KeyCase{"SettingsComma", {.key = ",", .control = true}, QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        KeyCase{"Space", {.key = " ", .control = true}, QKeySequence(Qt::CTRL | Qt::Key_Space)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// An empty key has no counterpart in Qt. The control modifier must not be left over as a shortcut
// of its own.
TEST(QuickMenuBuilderTest, KeyWithoutQtKeyShowsNone)
{
    auto tile = item("Tile Managed Windows");
    tile.keyEquivalent = QuickMenuKeyEquivalent{.key = "", .control = true};
    const auto menu = QuickMenuBuilder::build({tile});

    EXPECT_TRUE(menu->actions().at(0)->shortcut().isEmpty());
}

TEST(QuickMenuBuilderTest, ChosenActionRunsOnceFromTheLoopAfterwards)
{
    int runs = 0;
    auto tile = item("Tile Managed Windows");
    tile.action = [&runs] { ++runs; };
    auto menu = QuickMenuBuilder::build({tile});

    // Triggering only queues the action, hence the count of 0 right after it. The queued call has
    // to keep what it needs itself, because the menu is destroyed before the loop gets to run it.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(runs, 0);
    // The action outlives the menu that offered it.
    menu.reset();
    QCoreApplication::processEvents();

    EXPECT_EQ(runs, 1);
}

TEST(QuickMenuBuilderTest, SubmenuItemActionsRun)
{
    std::vector<std::string> chosen;
    auto bento = item("Bento");
    bento.action = [&chosen] { chosen.push_back("bento"); };
    auto mode = item("Dashboard Mode");
    // Only the second entry has an action; the first merely makes sure that the right one is
    // picked.
    mode.submenu = {item("Compact"), bento};
    const auto menu = QuickMenuBuilder::build({mode});

    // The action sits one level down, so this also shows that submenu entries are connected like
    // those at the top.
    actionNamed(*menu->actions().at(0)->menu(), QStringLiteral("Bento"))->trigger();
    QCoreApplication::processEvents();

    EXPECT_EQ(chosen, std::vector<std::string>{"bento"});
}

} // namespace
} // namespace corvella
