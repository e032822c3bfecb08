#pragma once

#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

namespace corvella {

// The rows of a list view, one per identity, in order, in a column widget
// the view places (and its parent owns). The view updates the rows in place
// while the identities and their order stay the same, and replaces them all
// otherwise (from a QueuedRefresh, since a control in a row may be what
// changed the list).
template <typename Row> class RowColumn {
public:
    explicit RowColumn(int spacing)
        : widget_(new QWidget)
        , layout_(new QVBoxLayout(widget_))
    {
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(spacing);
    }

    QWidget* widget() const { return widget_; }
    const std::vector<std::string>& keys() const { return keys_; }
    const std::vector<Row*>& rows() const { return rows_; }

    // Deletes the rows shown and shows `rows` for `keys` in their place.
    void replace(std::vector<std::string> keys, std::vector<Row*> rows)
    {
        for (Row* row : rows_) {
            delete row;
        }
        keys_ = std::move(keys);
        rows_ = std::move(rows);
        for (Row* row : rows_) {
            layout_->addWidget(row);
        }
    }

private:
    QWidget* widget_;
    QVBoxLayout* layout_;
    std::vector<std::string> keys_;
    std::vector<Row*> rows_;
};

} // namespace corvella
