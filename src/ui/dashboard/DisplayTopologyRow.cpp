/*
 * Paints a display as a clickable one-line row: symbol at the left, size text flush right, and the
 * name in the room between them. sizeHint() and paintEvent() add up the same parts with the same
 * constants, so a change to the spacing in one has to be made in the other. The setters store new
 * state and schedule a repaint, which reads that state afresh. Clicks are reported by the button
 * base class.
 */
#include "ui/dashboard/DisplayTopologyRow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DisplayTopology.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

constexpr double rowHorizontalPadding = 7;
constexpr double rowVerticalPadding = 4;
constexpr double rowCornerRadius = 6;
constexpr double rowPartSpacing = 6;
constexpr double rowMinimumSpacer = 2;
constexpr double symbolPoints = 10;
constexpr TextStyle sizeStyle{9.5, FontWeight::regular, FontDesign::monospaced};

TextStyle nameStyle(bool isActive) { return {10.5, isActive ? FontWeight::semibold : FontWeight::medium}; }

const char* displaySymbol(const DisplayInfo& display) { return display.isBuiltIn ? "laptopcomputer" : "display"; }

} // namespace

DisplayTopologyRow::DisplayTopologyRow(DisplayInfo display, ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent)
    , display_(std::move(display))
    , scheme_(scheme)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DisplayTopologyRow::setActive(bool isActive)
{
    if (isActive_ != isActive) {
        isActive_ = isActive;
        update();
    }
}

void DisplayTopologyRow::setColorScheme(ColorScheme scheme)
{
    scheme_ = scheme;
    update();
}

QSize DisplayTopologyRow::sizeHint() const
{
    // The name is measured in the active row's semibold even while the row is inactive, so
    // activation changes no size and setActive() gets by with a repaint instead of a new layout.
    const double content = std::max({symbolPoints, DashboardPainting::lineHeight(nameStyle(true), *this),
                                     DashboardPainting::lineHeight(sizeStyle, *this)});
    // The three gaps are symbol to name, name to spacer and spacer to size, as in paintEvent().
    // With the spacer they add 3 * 6 + 2 = 20 to the measured parts.
    const double width = DashboardPainting::symbolWidth(displaySymbol(display_), symbolPoints, *this) +
        DashboardPainting::textWidth(QString::fromStdString(display_.name), nameStyle(true), *this) +
        DashboardPainting::textWidth(DisplayTopology::sizeText(display_.frame), sizeStyle, *this) + 3 * rowPartSpacing +
        rowMinimumSpacer;
    return {int(std::ceil(width + 2 * rowHorizontalPadding)), int(std::ceil(content + 2 * rowVerticalPadding))};
}

// A layout may squeeze the row's width, at the name's expense, but not its height.
QSize DisplayTopologyRow::minimumSizeHint() const { return {0, sizeHint().height()}; }

void DisplayTopologyRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    if (isActive_) {
        painter.fillPath(ContinuousCorners::roundedRect(frame, rowCornerRadius),
                         CorvellaPalette::selectionBlueFill(scheme_));
    }
    const QRectF inside = frame.adjusted(rowHorizontalPadding, 0, -rowHorizontalPadding, 0);
    const char* symbol = displaySymbol(display_);
    const double symbolWidth = DashboardPainting::symbolWidth(symbol, symbolPoints, *this);
    const QColor symbolColor = isActive_
        ? ColorSchemes::pick(scheme_, CorvellaPalette::brand(), CorvellaPalette::brandLight()).base
        : SystemColors::secondary(scheme_);
    SystemSymbols::draw(painter, symbol, QRectF(inside.left(), frame.top(), symbolWidth, frame.height()), symbolPoints,
                        symbolColor);

    const QString size = DisplayTopology::sizeText(display_.frame);
    const double sizeWidth = DashboardPainting::textWidth(size, sizeStyle, *this);
    DashboardPainting::drawLine(painter, size, sizeStyle, SystemColors::secondary(scheme_),
                                QRectF(inside.right() - sizeWidth, frame.top(), sizeWidth, frame.height()));
    const double nameLeft = inside.left() + symbolWidth + rowPartSpacing;
    // In a row 200 wide the inside runs from 7 to 193. With a symbol 10 wide and a size text of
    // 60, the name runs from 23 to 119 and gets 96. In a very narrow row the right end passes the
    // left one, and the maximum below turns the negative width into 0.
    const double nameRight = inside.right() - sizeWidth - rowPartSpacing - rowMinimumSpacer - rowPartSpacing;
    DashboardPainting::drawLine(painter, QString::fromStdString(display_.name), nameStyle(isActive_),
                                SystemColors::primary(scheme_),
                                QRectF(nameLeft, frame.top(), std::max(nameRight - nameLeft, 0.0), frame.height()));
}

} // namespace corvella
