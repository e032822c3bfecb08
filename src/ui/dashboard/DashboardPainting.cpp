/*
 * Measures and paints text, symbols and circles; each font is resolved for the device passed in or
 * painted on, so a measured width suits the drawing only when both use the same device.
 */
#include "ui/dashboard/DashboardPainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "ui/design/ElidedLine.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

double DashboardPainting::textWidth(const QString& text, const TextStyle& style, const QPaintDevice& device)
{
    return text.isEmpty() ? 0 : QFontMetricsF(style.font(device)).horizontalAdvance(text);
}

double DashboardPainting::lineHeight(const TextStyle& style, const QPaintDevice& device)
{
    return QFontMetricsF(style.font(device)).height();
}

double DashboardPainting::symbolWidth(std::string_view symbol, double points, const QPaintDevice& device)
{
    const auto glyph = SystemSymbols::glyph(symbol);
    return glyph ? QFontMetricsF(SystemSymbols::font(points, device)).horizontalAdvance(*glyph) : 0;
}

void DashboardPainting::drawLine(QPainter& painter, const QString& text, const TextStyle& style, const QColor& color,
                                 const QRectF& box, Qt::Alignment horizontal)
{
    // The painter must be active, since its device supplies the font.
    ElidedLine::draw(painter, text, style.font(*painter.device()), color, box, horizontal);
}

void DashboardPainting::fillCircle(QPainter& painter, QPointF centre, double diameter, const QColor& color)
{
    QPainterPath circle;
    // addEllipse takes radii: a diameter of 5.5 gives 2.75 each way.
    circle.addEllipse(centre, diameter / 2, diameter / 2);
    // Saved and restored so that the antialiasing hint does not carry over into the caller's later
    // drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(circle, color);
    painter.restore();
}

} // namespace corvella
