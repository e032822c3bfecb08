/*
 * Paints a gradient-filled rounded square holding a two-by-three grid of white cells. The
 * constructor stores the side length and attaches the shadow; each paint event centres a square of
 * that side in the widget and passes it to the static paint, which takes its cell rectangles from
 * gridCells. Neither static method reads the widget's state, so both work for any frame and
 * painter.
 */
#include "ui/design/CorvellaEmblemBadge.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SoftShadow.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr double cornerShare = 0.29;
constexpr double markPaddingShare = 0.22;
constexpr double dimmedCellOpacity = 0.76;

} // namespace

CorvellaEmblemBadge::CorvellaEmblemBadge(double size, QWidget* parent)
    : QWidget(parent)
    , size_(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    SoftShadow::apply(*this, SystemColors::withOpacity(CorvellaPalette::brand().base, 0.35), 4, {0, 1});
}

QSize CorvellaEmblemBadge::sizeHint() const
{
    const int side = int(std::ceil(size_));
    return {side, side};
}

std::vector<QRectF> CorvellaEmblemBadge::gridCells(const QRectF& frame)
{
    const double padding = markPaddingShare * frame.width();
    const QRectF mark = frame.adjusted(padding, padding, -padding, -padding);
    // Padding scales with the frame but the gaps do not: a 40 by 40 frame leaves a 22.4 mark, so
    // cells are (22.4 - 3.6) / 3 = 6.27 wide and (22.4 - 1.8) / 2 = 10.3 high. In tiny frames the
    // gaps exceed the mark, and the clamp keeps sizes from going negative.
    const double cellWidth = std::max(0.0, (mark.width() - 2 * cellSpacing) / 3);
    const double cellHeight = std::max(0.0, (mark.height() - cellSpacing) / 2);
    std::vector<QRectF> cells;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            cells.emplace_back(mark.x() + column * (cellWidth + cellSpacing),
                               mark.y() + row * (cellHeight + cellSpacing), cellWidth, cellHeight);
        }
    }
    return cells;
}

void CorvellaEmblemBadge::paint(QPainter& painter, const QRectF& frame)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = cornerShare * frame.width();
    const QPainterPath square = ContinuousCorners::roundedRect(frame, radius);
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, CorvellaPalette::brand().base);
    gradient.setColorAt(1, CorvellaPalette::brand().deep);
    painter.fillPath(square, gradient);

    const std::vector<QRectF> cells = gridCells(frame);
    for (std::size_t index = 0; index < cells.size(); ++index) {
        painter.fillPath(ContinuousCorners::roundedRect(cells[index], cellCornerRadius),
                         QColor::fromRgbF(1, 1, 1, index == 0 ? 1.0f : float(dimmedCellOpacity)));
    }
    painter.restore();
}

void CorvellaEmblemBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The size hint rounds up, so a 22.5 side in a 23 pixel widget starts at 0.25. Converting to
    // QRectF before taking the centre matters, as QRect::center() gives whole coordinates.
    const QRectF frame(QRectF(rect()).center() - QPointF(size_ / 2, size_ / 2), QSizeF(size_, size_));
    paint(painter, frame);
}

} // namespace corvella
