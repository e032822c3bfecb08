#pragma once

#include <QRectF>
#include <QWidget>

#include <string>
#include <string_view>

#include "ui/design/ColorScheme.h"
#include "windows/ManagedApp.h"

class QPainter;

namespace corvella {

// An application's icon as a rounded tile of `size` points: the installed
// application's own icon (RealTerminalIcons), or, when none is found, a tile
// tinted with the application's accent showing its category's symbol. The
// icon is looked up on every paint, so an application installed later shows
// up on the next one.
class TerminalIconView : public QWidget {
    Q_OBJECT

public:
    TerminalIconView(std::string bundleID, double size, ColorScheme scheme, QWidget* parent = nullptr);

    void setBundleID(std::string bundleID);
    void setColorScheme(ColorScheme scheme);

    QSize sizeHint() const override;

    // The symbol of the fallback tile.
    static std::string_view fallbackSymbol(AppCategory category);

    // Draws the tile filling the square `frame`.
    static void paint(QPainter& painter, const QRectF& frame, std::string_view bundleID, ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string bundleID_;
    double size_;
    ColorScheme scheme_;
};

} // namespace corvella
