#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>
#include <string>

#include "ui/design/SymbolTextLine.h"
#include "ui/design/TextStyle.h"

namespace corvella {

// A button in the plain style: no system chrome, only its label (an
// optional dot, an optional system symbol before or after the text, and the
// text, centred) on an optional shape that is filled, with a solid colour
// or a gradient, and outlined just inside its edge. The whole rectangle is
// the hit area. While pressed it is drawn dimmed, and disabled at half
// opacity; `clicked` reports a completed click. Sizes are in points.
class PlainButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Shape { none, capsule, roundedRect, circle };

    struct Look {
        TextStyle textStyle;
        QColor foreground; // of the text and the symbol
        std::optional<QColor> dot;
        double dotDiameter = 5.5;
        std::string symbol;
        double symbolPoints = 0;
        bool symbolTrails = false; // after the text instead of before it
        double spacing = 0; // between the parts of the label
        double minimumTextWidth = 0; // the text is centred in at least this width

        Shape shape = Shape::none;
        double cornerRadius = 0; // of a rounded rectangle
        // A solid fill, or with `fillEnd` the start of a gradient from the
        // top-left to the bottom-right corner.
        QColor fill = Qt::transparent;
        std::optional<QColor> fillEnd;
        QColor outline = Qt::transparent;
        double outlineWidth = 0.75;

        double horizontalPadding = 0; // on each side of the label
        double verticalPadding = 0; // above and below the label, without a height
        std::optional<double> width; // else the label's width and the padding
        std::optional<double> height; // else the label's height and the padding
        bool fillsWidth = false; // takes every width it is offered

        friend bool operator==(const Look&, const Look&) = default;
    };

    explicit PlainButton(Look look, QWidget* parent = nullptr);
    // A button whose completed clicks call `onClick`.
    PlainButton(const QString& text, Look look, std::function<void()> onClick = {}, QWidget* parent = nullptr);

    // A button that only shows something (a badge): clicks reach what lies
    // under it.
    static PlainButton* badge(const QString& text, Look look, QWidget* parent = nullptr);

    const Look& look() const { return look_; }
    void setLook(const Look& look);
    // The symbol's turn about its centre, in degrees.
    void setSymbolRotation(double degrees);
    double symbolRotation() const { return symbolRotation_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SymbolTextLine label() const;
    void paintShape(QPainter& painter) const;

    Look look_;
    double symbolRotation_ = 0;
};

} // namespace corvella
