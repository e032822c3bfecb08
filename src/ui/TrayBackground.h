#pragma once

#include <QImage>
#include <QRect>

#include <optional>

namespace corvella {

// Whether the tray behind the status icon is dark, read off the screen: the
// icon's own transparent pixels show the tray through them. Main thread only.
namespace TrayBackground {

// Dark or light by the mean lightness of the pixels of `shown` (the slot as
// the screen shows it) where `icon` (what was drawn into the slot, scaled to
// the slot's size and centred, as the tray draws it) leaves the tray
// uncovered; none when too few such pixels are seen to tell.
std::optional<bool> isDarkBehind(const QImage& shown, const QImage& icon);

// The same for the slot at `slot` (Qt's global coordinates) as the screen
// shows it now; none when the screen cannot be read.
std::optional<bool> isDarkAt(const QRect& slot, const QImage& icon);

} // namespace TrayBackground

} // namespace corvella
