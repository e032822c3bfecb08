#pragma once

#include <QAbstractButton>
#include <QString>

#include "ui/design/ColorScheme.h"

namespace corvella {

// "Undo Last Tile" across the card's width, with the number of windows it
// puts back at the trailing end.
class UndoButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit UndoButton(ColorScheme scheme, QWidget* parent = nullptr);

    // "1 window", "3 windows".
    static QString countText(int count);
    int count() const { return count_; }
    void setCount(int count);
    void setColorScheme(ColorScheme scheme);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int count_ = 0;
    ColorScheme scheme_;
};

} // namespace corvella
