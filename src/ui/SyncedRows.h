#pragma once

#include <QBoxLayout>
#include <QGridLayout>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace corvella {

// The rows of a list view kept in step with a list of items, one row per
// item, in order. The rows stay while the items' keys (their identities)
// and order stay the same, and the view updates them in place; otherwise
// they give way to new rows built for the items. The old rows are deleted
// later, since the list may change while one of them is in its own event
// handler (a row's toggle re-sorts the list).
//
// The layout belongs to the view and must outlive this object.
template <typename Row, typename Key> class SyncedRows {
public:
    // Rows go into `layout` one after the other, each with `stretch`.
    explicit SyncedRows(QBoxLayout& layout, int stretch = 0)
        : layout_(layout)
        , place_([&layout, stretch](Row* row, int) { layout.addWidget(row, stretch); })
    {
    }

    // Rows go into `layout` line by line, `columns` to a line.
    SyncedRows(QGridLayout& layout, int columns)
        : layout_(layout)
        , place_([&layout, columns](Row* row, int index) { layout.addWidget(row, index / columns, index % columns); })
    {
    }

    const std::vector<Row*>& rows() const { return rows_; }

    // Whether the rows show `items` already: the same keys in the same order.
    template <typename Item, typename KeyOf> bool shows(const std::vector<Item>& items, KeyOf keyOf) const
    {
        return std::ranges::equal(items, keys_, {}, keyOf);
    }

    // Unless the rows show `items` already, replaces them by one row per
    // item that `make` builds from it.
    template <typename Item, typename KeyOf, typename Make>
    void sync(const std::vector<Item>& items, KeyOf keyOf, const Make& make)
    {
        if (shows(items, keyOf)) {
            return;
        }
        for (Row* row : rows_) {
            layout_.removeWidget(row);
            row->hide();
            row->deleteLater();
        }
        rows_.clear();
        keys_.clear();
        for (const Item& item : items) {
            Row* row = make(item);
            place_(row, int(rows_.size()));
            rows_.push_back(row);
            keys_.push_back(std::invoke(keyOf, item));
        }
    }

private:
    QLayout& layout_;
    std::function<void(Row*, int index)> place_;
    std::vector<Row*> rows_;
    std::vector<Key> keys_;
};

} // namespace corvella
