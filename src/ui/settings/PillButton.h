#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <optional>
#include <string>

#include "ui/settings/SettingsText.h"

namespace corvella {

// The look of a pill: a text (after an optional symbol or dot) on a filled,
// outlined capsule or rounded rectangle. Sizes are in points.
struct PillStyle {
    LabelStyle label;
    // A solid fill, or with `fillEnd` the start of a gradient from the top-left
    // to the bottom-right corner. Transparent for none.
    QColor fill = Qt::transparent;
    std::optional<QColor> fillEnd;
    // Transparent for none.
    QColor outline = Qt::transparent;
    double outlineWidth = 0.75;
    double horizontalPadding = 10;
    double verticalPadding = 5.5;
    // None: a capsule (half the height).
    std::optional<double> cornerRadius;
    // The text is centred in at least this width.
    double minimumTextWidth = 0;
    // None: the text's height and the vertical padding.
    std::optional<double> height;

    // A system symbol before the text, in the text's colour.
    std::string symbol;
    double symbolPoints = 10;
    // A dot before the text; transparent for none.
    QColor dot = Qt::transparent;
    double dotDiameter = 5;
    // Between the symbol or dot and the text.
    double leadingSpacing = 4;

    // The plain buttons of the panes: a semibold text in the primary colour
    // on a faint capsule with a faint outline, padded 10 on each side.
    static PillStyle neutral(double points, double verticalPadding, ColorScheme scheme);

    friend bool operator==(const PillStyle&, const PillStyle&) = default;
};

// A plain-style button drawn as a pill. While pressed it is drawn dimmed,
// and disabled at half opacity. `clicked` reports a completed click.
class PillButton : public QAbstractButton {
    Q_OBJECT

public:
    PillButton(const QString& text, PillStyle style, QWidget* parent = nullptr);

    const PillStyle& pillStyle() const { return style_; }
    void setPillStyle(PillStyle style);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A pill that only shows something (a badge): clicks reach what lies
    // under it.
    static PillButton* badge(const QString& text, PillStyle style, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double leadingWidth() const;
    QSizeF contentSize() const;

    PillStyle style_;
};

} // namespace corvella
