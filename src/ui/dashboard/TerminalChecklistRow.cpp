/*
 * Measures and paints one app row: the label on the left, the mark on the right and a faint fill
 * while the app is included. sizeHint() and paintEvent() both start from rowLabel(), so layout and
 * drawing use the same icon size, font and spacing. State changes lead to a new measurement and a
 * repaint, scheme changes only to a repaint.
 */
#include "ui/dashboard/TerminalChecklistRow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/dashboard/DashboardPainting.h"
#include "ui/dashboard/ManagedAppParts.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

constexpr double rowHorizontalPadding = 6;
constexpr double rowVerticalPadding = 3.5;
constexpr double rowCornerRadius = 6;
constexpr double markPoints = 12;

ManagedAppParts::AppLabel rowLabel(const TerminalChecklistRow::State& state, ColorScheme scheme)
{
    const bool included = state.isIncluded();
    return {
        .iconSize = 16,
        .iconOpacity = included ? 1.0 : 0.45,
        .nameStyle = {11, included ? FontWeight::semibold : FontWeight::medium},
        .nameColor = included ? SystemColors::primary(scheme) : SystemColors::secondary(scheme),
        .dotDiameter = state.isRunning ? 5.0 : 0.0,
        .spacing = 7,
    };
}

} // namespace

TerminalChecklistRow::TerminalChecklistRow(ManagedApp app, ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent)
    , app_(std::move(app))
    , scheme_(scheme)
{
    setFocusPolicy(Qt::NoFocus);
    // The row takes the width it is offered, while its height stays at that of sizeHint().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TerminalChecklistRow::setState(const State& state)
{
    if (state_ != state) {
        state_ = state;
        // Inclusion changes the weight of the name and running changes the dot, so the preferred
        // width may differ and the layout has to ask again.
        updateGeometry();
        update();
    }
}

void TerminalChecklistRow::setColorScheme(ColorScheme scheme)
{
    scheme_ = scheme;
    update();
}

QColor TerminalChecklistRow::markColor(const State& state, ColorScheme scheme)
{
    // Exclusion is tested first, so the scope matters only to the colour of an included row.
    if (!state.isIncluded()) {
        return SystemColors::tertiary(scheme);
    }
    if (state.scopeMode == AppScopeMode::allVisible) {
        return CorvellaPalette::emerald().base;
    }
    return ColorSchemes::pick(scheme, CorvellaPalette::brand(), CorvellaPalette::brandLight()).base;
}

QSize TerminalChecklistRow::sizeHint() const
{
    const ManagedAppParts::AppLabel label = rowLabel(state_, scheme_);
    // The tallest part sets the height: when the text line is lower than the 16-point icon, the
    // row is 16 + 2 × 3.5 = 23 points high.
    const double content =
        std::max({label.iconSize, DashboardPainting::lineHeight(label.nameStyle, *this), markPoints});
    const double width = label.width(QString::fromStdString(app_.name), *this) + label.spacing + markPoints;
    return {int(std::ceil(width + 2 * rowHorizontalPadding)), int(std::ceil(content + 2 * rowVerticalPadding))};
}

// A minimum width of 0 lets a layout make the row narrower than its name, but not lower than its
// content.
QSize TerminalChecklistRow::minimumSizeHint() const { return {0, sizeHint().height()}; }

void TerminalChecklistRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    if (state_.isIncluded()) {
        const double opacity = scheme_ == ColorScheme::dark ? 0.055 : 0.045;
        painter.fillPath(ContinuousCorners::roundedRect(frame, rowCornerRadius),
                         SystemColors::withOpacity(SystemColors::primary(scheme_), opacity));
    }
    const ManagedAppParts::AppLabel label = rowLabel(state_, scheme_);
    const QRectF inside = frame.adjusted(rowHorizontalPadding, 0, -rowHorizontalPadding, 0);
    const char* mark = state_.isIncluded() ? "checkmark.circle.fill" : "circle";
    const double markWidth = DashboardPainting::symbolWidth(mark, markPoints, *this);
    // The mark is placed first and the label gets what is left. In a 200-point row with a mark 12
    // wide, the mark starts at 182 and the label runs from 6 to 175.
    const QRectF markBox(inside.right() - markWidth, frame.top(), markWidth, frame.height());
    SystemSymbols::draw(painter, mark, markBox, markPoints, markColor(state_, scheme_));
    label.paint(painter, QString::fromStdString(app_.name), app_.bundleID, inside.left(),
                QRectF(inside.left(), frame.top(), markBox.left() - label.spacing - inside.left(), frame.height()),
                scheme_);
}

} // namespace corvella
