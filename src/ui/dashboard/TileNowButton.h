#pragma once

#include <QAbstractButton>
#include <QString>

#include "ui/design/ColorScheme.h"

namespace corvella {

// The "Tile Now" button: a symbol, the title and the tile hot key's cap on
// the brand gradient; it takes the width the command buttons leave.
class TileNowButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TileNowButton(ColorScheme scheme, QWidget* parent = nullptr);

    const QString& shortcut() const { return shortcut_; }
    void setShortcut(const QString& shortcut);
    void setColorScheme(ColorScheme scheme);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shortcut_;
    ColorScheme scheme_;
};

} // namespace corvella
