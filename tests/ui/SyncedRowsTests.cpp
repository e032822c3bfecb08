/*
 * Checks how SyncedRows keeps a layout's widgets in step with a list of keyed items. Rows stay
 * while the keys and their order stay; otherwise the whole set is built anew, and the old widgets
 * are hidden at once but deleted only later through the event queue.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/SyncedRows.h"

namespace corvella {
namespace {

struct Item {
    std::string key;
    std::string title;
};

class SyncedRowsTest : public ::testing::Test {
protected:
    // Counts the rows built, which tells kept rows from rebuilt ones.
    QPushButton* make(const Item& item)
    {
        ++made;
        return new QPushButton(QString::fromStdString(item.title));
    }

    void sync(const std::vector<Item>& items)
    {
        rows.sync(items, &Item::key, [this](const Item& item) { return make(item); });
    }

    std::vector<QString> layoutTitles() const
    {
        // Reads the layout rather than rows.rows(), so the old widgets must have left the layout
        // too.
        std::vector<QString> titles;
        for (int index = 0; index < layout->count(); ++index) {
            titles.push_back(static_cast<QPushButton*>(layout->itemAt(index)->widget())->text());
        }
        return titles;
    }

    QWidget column;
    // Owned by column, its parent; rows only refers to it and is destroyed first.
    QVBoxLayout* layout = new QVBoxLayout(&column);
    SyncedRows<QPushButton, std::string> rows{*layout};
    int made = 0;
};

TEST_F(SyncedRowsTest, RowsStayWhileTheKeysAndTheirOrderStay)
{
    sync({{"a", "A"}, {"b", "B"}});
    const std::vector<QPushButton*> first = rows.rows();

    // Only the key decides: the new title doesn't build a new row.
    sync({{"a", "A renamed"}, {"b", "B"}});

    EXPECT_EQ(rows.rows(), first);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(rows.shows(std::vector<Item>{{"a", ""}, {"b", ""}}, &Item::key));
    EXPECT_FALSE(rows.shows(std::vector<Item>{{"b", ""}, {"a", ""}}, &Item::key));
    EXPECT_FALSE(rows.shows(std::vector<Item>{{"a", ""}}, &Item::key));
}

TEST_F(SyncedRowsTest, AnotherOrderBuildsNewRowsAndDeletesTheOldOnesLater)
{
    sync({{"a", "A"}, {"b", "B"}});
    const QPointer<QPushButton> oldRow = rows.rows().front();

    sync({{"b", "B"}, {"c", "C"}, {"a", "A"}});

    // Two rows at first and three after: a and b are built again although their keys were there
    // before.
    EXPECT_EQ(made, 5);
    EXPECT_EQ(layoutTitles(), (std::vector<QString>{"B", "C", "A"}));
    ASSERT_TRUE(oldRow);
    EXPECT_TRUE(oldRow->isHidden());
    // No event loop runs in the test, so the deferred deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(oldRow);
    EXPECT_EQ(rows.rows().size(), 3U);
}

TEST_F(SyncedRowsTest, ARowMayReplaceTheRowsFromItsOwnClick)
{
    sync({{"a", "A"}});
    QPointer<QPushButton> clicked = rows.rows().front();
    bool aliveInItsHandler = false;
    QObject::connect(clicked, &QPushButton::clicked, [&] {
        // Replaces the button whose click is being handled; deleting it at once would destroy the
        // sender before click() returns.
        sync({{"b", "B"}});
        aliveInItsHandler = bool(clicked);
    });

    clicked->click();

    EXPECT_TRUE(aliveInItsHandler);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(clicked);
    EXPECT_EQ(layoutTitles(), std::vector<QString>{"B"});
}

TEST(SyncedRowsGridTest, RowsFillTheGridLineByLine)
{
    QWidget grid;
    auto* layout = new QGridLayout(&grid);
    SyncedRows<QWidget, int> rows(*layout, 2);

    rows.sync(std::vector<int>{1, 2, 3}, std::identity{}, [](int) { return new QWidget; });

    const std::vector<std::pair<int, int>> expected{{0, 0}, {0, 1}, {1, 0}};
    ASSERT_EQ(rows.rows().size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        int line = -1;
        int column = -1;
        int lineSpan = 0;
        int columnSpan = 0;
        layout->getItemPosition(layout->indexOf(rows.rows()[index]), &line, &column, &lineSpan, &columnSpan);
        EXPECT_EQ(std::pair(line, column), expected[index]) << "row " << index;
    }
}

} // namespace
} // namespace corvella
