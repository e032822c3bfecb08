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

// A system symbol and a text on one line, the symbol before the text unless
// it trails, as the onboarding buttons and pills set their labels.
struct SymbolTextLine {
    struct Symbol {
        std::string name;
        double points;
        QColor color;
        bool trailing = false;
    };

    QString text;
    QFont font;
    QColor color;
    std::optional<Symbol> symbol;
    double spacing = 0;

    // The line's natural size on `device`.
    QSizeF size(const QPaintDevice& device) const;
    // Draws the line centred in `bounds`.
    void paint(QPainter& painter, const QRectF& bounds) const;

private:
    double symbolWidth(const QPaintDevice& device) const;
};

} // namespace corvella
