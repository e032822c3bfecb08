/*
 * Paints a preset's schematic glyph with its short title below, and reports the pointer's entry
 * and exit through onHover_. Clicks are left to QAbstractButton and its signals. The tile never
 * selects itself: its highlight follows setSelected(), which is separate from Qt's checked state.
 * sizeHint() and paintEvent() add up the same glyph size, spacing and title height, so a change to
 * one needs the same change in the other.
 */
#include "ui/dashboard/PresetTile.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/LayoutSchematicGlyph.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr double tileCornerRadius = 8;
constexpr double tileVerticalPadding = 6.5;
constexpr double tileSpacing = 4.5;

TextStyle tileTitleStyle(bool isSelected) { return {10, isSelected ? FontWeight::semibold : FontWeight::medium}; }

} // namespace

PresetTile::PresetTile(LayoutPreset preset, std::function<void(bool entered)> onHover, ColorScheme scheme,
                       QWidget* parent)
    : QAbstractButton(parent)
    , preset_(preset)
    , onHover_(std::move(onHover))
    , scheme_(scheme)
{
    // A click leaves the keyboard focus where it was, and Tab skips the tile.
    setFocusPolicy(Qt::NoFocus);
    // The four tiles share the row equally.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setToolTip(QString::fromUtf8(subtitle(preset)));
}

void PresetTile::setSelected(bool isSelected)
{
    if (isSelected_ != isSelected) {
        isSelected_ = isSelected;
        update();
    }
}

void PresetTile::setColorScheme(ColorScheme scheme)
{
    scheme_ = scheme;
    update();
}

QSize PresetTile::sizeHint() const
{
    const QString title = QString::fromUtf8(shortTitle(preset_));
    // Measured in the selected style whatever the state, so that selecting a tile does not change
    // its hint and shift the row.
    const double width = std::max(LayoutSchematicGlyph::canvasSize.width(),
                                  DashboardPainting::textWidth(title, tileTitleStyle(true), *this));
    const double height = LayoutSchematicGlyph::canvasSize.height() + tileSpacing +
        DashboardPainting::lineHeight(tileTitleStyle(true), *this) + 2 * tileVerticalPadding;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

// Zero width lets a narrow row squeeze the tile below its title's width, while the height keeps
// the full hint.
QSize PresetTile::minimumSizeHint() const { return {0, sizeHint().height()}; }

void PresetTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = scheme_ == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme_);
    const QRectF frame(rect());
    if (isSelected_) {
        ContinuousCorners::fillOutlined(painter, frame, tileCornerRadius, CorvellaPalette::selectionBlueFill(scheme_),
                                        CorvellaPalette::selectionOutlineBlue(scheme_), 1);
    } else {
        ContinuousCorners::fillOutlined(painter, frame, tileCornerRadius,
                                        SystemColors::withOpacity(primary, dark ? 0.045 : 0.04),
                                        SystemColors::withOpacity(primary, dark ? 0.09 : 0.08), 0.75);
    }

    // The glyph over the title, centred together.
    const TextStyle titleStyle = tileTitleStyle(isSelected_);
    const double titleHeight = DashboardPainting::lineHeight(titleStyle, *this);
    const QSizeF glyph = LayoutSchematicGlyph::canvasSize;
    // With a glyph 20 high and a title 12 high, the block is 20 + 4.5 + 12 = 36.5. The hint is
    // then 36.5 + 13 = 49.5, rounded up to 50, and the block starts at 25 - 18.25 = 6.75: the
    // vertical padding plus half of what the rounding added.
    const double top = frame.center().y() - (glyph.height() + tileSpacing + titleHeight) / 2;
    LayoutSchematicGlyph::paint(painter, QRectF(frame.left(), top, frame.width(), glyph.height()), preset_, isSelected_,
                                scheme_);
    DashboardPainting::drawLine(
        painter, QString::fromUtf8(shortTitle(preset_)), titleStyle,
        isSelected_ ? CorvellaPalette::accentTextBlue(scheme_) : SystemColors::secondary(scheme_),
        QRectF(frame.left(), top + glyph.height() + tileSpacing, frame.width(), titleHeight), Qt::AlignHCenter);
}

void PresetTile::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // Called without a check, here and in leaveEvent(), so the constructor needs a non-empty
    // function.
    onHover_(true);
}

void PresetTile::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    onHover_(false);
}

} // namespace corvella
