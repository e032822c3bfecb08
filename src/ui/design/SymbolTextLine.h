#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string>

class QPainter;
class QPaintDevice;

namespace corvella {

// The label of a plain button or pill: an optional dot, a system symbol
// before or after the text, and the text, on one line. The parts shown are
// measured on the device they are drawn on and set `spacing` apart.
struct SymbolTextLine {
    struct Symbol {
        std::string name;
        double points;
        QColor color;
        bool trailing = false;
        double rotation = 0; // degrees about the symbol's centre
    };

    struct Dot {
        QColor color;
        double diameter;
    };

    QString text;
    QFont font;
    QColor color;
    std::optional<Symbol> symbol;
    double spacing = 0;
    std::optional<Dot> dot; // before everything else
    // The text is centred in at least this width.
    double minimumTextWidth = 0;

    // The line's natural size on `device`.
    QSizeF size(const QPaintDevice& device) const;
    // Draws the line centred in `bounds`.
    void paint(QPainter& painter, const QRectF& bounds) const;

private:
    double symbolWidth(const QPaintDevice& device) const;
    double textWidth(const QPaintDevice& device) const;
};

} // namespace corvella
