#pragma once

#include <QColor>
#include <QString>

#include <string_view>

#include "ui/design/ColorScheme.h"
#include "ui/design/TextStyle.h"

class QLabel;
class QWidget;

namespace corvella {

// How one text of the settings views looks: its font, its colour and
// whether it wraps.
struct LabelStyle {
    TextStyle text{11};
    QColor color;
    // Wraps onto as many lines as it needs instead of being cut off.
    bool wraps = false;

    friend bool operator==(const LabelStyle&, const LabelStyle&) = default;
};

namespace SettingsText {

// The first line of a setting and the secondary line that explains it.
LabelStyle settingTitle(ColorScheme scheme);
LabelStyle settingDetail(ColorScheme scheme);

// A plain-text label: names and titles that come from data are never read as
// rich text.
QLabel* label(const QString& text, const LabelStyle& style, QWidget* parent = nullptr);

// Gives an existing label the style's font, colour and wrapping.
void apply(QLabel& label, const LabelStyle& style);

// Changes a label's text colour only.
void setColor(QLabel& label, const QColor& color);

// A label showing a system symbol at `points` in `color`.
QLabel* symbol(std::string_view symbolName, double points, const QColor& color, QWidget* parent = nullptr);

// The capital caption over a card's content ("ACTIVE LAYOUT PRESET").
QLabel* sectionLabel(const QString& text, ColorScheme scheme, QWidget* parent = nullptr);

} // namespace SettingsText

} // namespace corvella
