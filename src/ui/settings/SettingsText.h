#pragma once

#include <QColor>
#include <QString>

#include <string_view>

#include "ui/design/ColorScheme.h"
#include "ui/design/PlainLabel.h"

class QLabel;
class QWidget;

namespace corvella {

// The settings views' own kinds of text.
namespace SettingsText {

// The first line of a setting and the secondary line that explains it.
LabelStyle settingTitle(ColorScheme scheme);
LabelStyle settingDetail(ColorScheme scheme);

// A label showing a system symbol at `points` in `color`.
QLabel* symbol(std::string_view symbolName, double points, const QColor& color, QWidget* parent = nullptr);

// The capital caption over a card's content ("ACTIVE LAYOUT PRESET").
QLabel* sectionLabel(const QString& text, ColorScheme scheme, QWidget* parent = nullptr);

} // namespace SettingsText

} // namespace corvella
