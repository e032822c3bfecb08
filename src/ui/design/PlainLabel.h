#pragma once

#include <QColor>
#include <QString>

#include "ui/design/TextStyle.h"

class QLabel;
class QWidget;

namespace corvella {

// How one label looks: its font, its colour and whether it wraps.
struct LabelStyle {
    TextStyle text{11};
    QColor color;
    // Wraps onto as many lines as it needs instead of being cut off.
    bool wraps = false;

    friend bool operator==(const LabelStyle&, const LabelStyle&) = default;
};

// The views' text labels. Their texts are never read as rich text: names
// and titles come from other programs and devices.
namespace PlainLabel {

// A label showing `text` in its own colour role (inside a button a label
// would take the button's), before any style is given.
QLabel* plain(const QString& text, QWidget* parent = nullptr);

// A label showing `text` in `style`.
QLabel* make(const QString& text, const LabelStyle& style, QWidget* parent = nullptr);

// Gives an existing label the style's font, colour and wrapping.
void apply(QLabel& label, const LabelStyle& style);

// Changes a label's text colour only.
void setColor(QLabel& label, const QColor& color);

} // namespace PlainLabel

} // namespace corvella
