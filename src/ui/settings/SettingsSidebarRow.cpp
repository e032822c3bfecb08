/*
 * Draws one sidebar entry by hand and leaves the click handling to QAbstractButton. Three
 * independent states shape the picture: the selected flag picks the colours and the font weight,
 * the highlight sets the strength of the background, and the permission flag adds a dot. The
 * setters only store a state and ask for a repaint when it really changes; paintEvent reads them
 * all.
 */
#include "ui/settings/SettingsSidebarRow.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

constexpr double rowPoints = 12;
constexpr double rowHorizontalPadding = 10;
constexpr double rowVerticalPadding = 7;
constexpr double rowSymbolWidth = 16;
constexpr double rowSpacing = 9;
constexpr double rowCornerRadius = 8;
constexpr double dotDiameter = 6;

// The font depends on the selection, so the same title is wider on the selected row.
QFont rowFont(bool selected, const QPaintDevice& device)
{
    return DesignFonts::font(rowPoints, selected ? FontWeight::semibold : FontWeight::medium, FontDesign::standard,
                             device);
}

} // namespace

SettingsSidebarRow::SettingsSidebarRow(SettingsTab tab, ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent)
    , tab_(tab)
    , scheme_(scheme)
{
    setText(QString::fromUtf8(sidebarTitle(tab)));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SettingsSidebarRow::setSelected(bool isSelected)
{
    if (isSelected_ != isSelected) {
        isSelected_ = isSelected;
        update();
    }
}

void SettingsSidebarRow::setHighlight(double highlight)
{
    // An animation may call this for each frame, so an unchanged value costs no repaint. The value
    // is kept as given and limited only when it is painted.
    if (highlight_ != highlight) {
        highlight_ = highlight;
        update();
    }
}

void SettingsSidebarRow::setShowsPermissionDot(bool shows)
{
    if (showsPermissionDot_ != shows) {
        showsPermissionDot_ = shows;
        update();
    }
}

QSize SettingsSidebarRow::sizeHint() const
{
    // Measured in the semibold font whatever the state, so that selecting a row does not change
    // its hint. With a text height of 15 the row is 15 + 2 × 7 = 29 high; the width is 45 plus the
    // title's advance.
    const QFontMetricsF metrics(rowFont(true, *this));
    const double height = std::max(metrics.height(), rowPoints) + 2 * rowVerticalPadding;
    const double width = 2 * rowHorizontalPadding + rowSymbolWidth + rowSpacing + metrics.horizontalAdvance(text());
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void SettingsSidebarRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    // A spring can overshoot its end, and an opacity outside 0 to 1 has no meaning, so the value
    // is limited here.
    const double highlight = std::clamp(highlight_, 0.0, 1.0);
    if (highlight > 0) {
        // The opacity applies to the fill and outline alone; without the restore the symbol and
        // title would fade too.
        painter.save();
        painter.setOpacity(highlight);
        ContinuousCorners::fillOutlined(painter, frame, rowCornerRadius, CorvellaPalette::selectionBlueFill(scheme_),
                                        CorvellaPalette::selectionOutlineBlue(scheme_), 0.75);
        painter.restore();
    }

    const QColor secondary = SystemColors::secondary(scheme_);
    const QRectF symbolBox(rowHorizontalPadding, 0, rowSymbolWidth, frame.height());
    SystemSymbols::draw(painter, sidebarSymbol(tab_), symbolBox, rowPoints,
                        isSelected_ ? CorvellaPalette::accentTextBlue(scheme_) : secondary);

    // The symbol box ends at 10 + 16 = 26, so the title starts at 35 for every tab, however wide
    // its glyph is.
    const double titleX = symbolBox.right() + rowSpacing;
    painter.setFont(rowFont(isSelected_, *this));
    painter.setPen(isSelected_ ? SystemColors::primary(scheme_) : secondary);
    painter.drawText(QRectF(titleX, 0, frame.width() - titleX - rowHorizontalPadding, frame.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());

    if (showsPermissionDot_) {
        // The dot's right edge lies on the row's horizontal padding: in a row 154 wide it spans
        // 138 to 144.
        const QRectF dot(frame.width() - rowHorizontalPadding - dotDiameter, (frame.height() - dotDiameter) / 2,
                         dotDiameter, dotDiameter);
        painter.setPen(Qt::NoPen);
        painter.setBrush(CorvellaPalette::crimson().base);
        painter.drawEllipse(dot);
    }
}

} // namespace corvella
