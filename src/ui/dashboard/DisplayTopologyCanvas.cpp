#include "ui/dashboard/DisplayTopologyCanvas.h"

#include <QPainter>

#include <utility>

#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"

namespace corvella {

namespace {

constexpr double backgroundCornerRadius = 8;
constexpr double tileCornerRadius = 4;
constexpr TextStyle tileTextStyle{7.5, FontWeight::bold, FontDesign::monospaced};

} // namespace

DisplayTopologyCanvas::DisplayTopologyCanvas(std::function<void(const DisplayInfo&)> onSelectDisplay,
                                             ColorScheme scheme, QWidget* parent)
    : DisplayTopologyMap(DisplayTopology::dashboardCanvas, std::move(onSelectDisplay), scheme, parent)
{
    setFixedHeight(canvasHeight);
}

void DisplayTopologyCanvas::paintMap(QPainter& painter, const std::vector<QRectF>& tiles) const
{
    const QColor primary = SystemColors::primary(colorScheme());
    ContinuousCorners::fillOutlined(
        painter, QRectF(rect()), backgroundCornerRadius,
        SystemColors::withOpacity(primary, colorScheme() == ColorScheme::dark ? 0.045 : 0.04),
        SystemColors::withOpacity(primary, 0.08), 0.5);
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        paintTile(painter, tiles[index], displays()[index]);
    }
}

void DisplayTopologyCanvas::paintTile(QPainter& painter, const QRectF& frame, const DisplayInfo& display) const
{
    const ColorScheme scheme = colorScheme();
    const bool dark = scheme == ColorScheme::dark;
    const bool active = isActive(display);
    const QColor brand = CorvellaPalette::brand().base;
    const QColor primary = SystemColors::primary(scheme);
    if (active) {
        ContinuousCorners::fillOutlined(painter, frame, tileCornerRadius,
                                        SystemColors::withOpacity(brand, dark ? 0.34 : 0.24), brand, 1.25);
    } else {
        ContinuousCorners::fillOutlined(painter, frame, tileCornerRadius,
                                        SystemColors::withOpacity(primary, dark ? 0.12 : 0.10),
                                        SystemColors::withOpacity(primary, 0.24), 0.75);
    }
    DashboardPainting::drawLine(painter, display.isBuiltIn ? QStringLiteral("MBP") : QStringLiteral("EXT"),
                                tileTextStyle, active ? primary : SystemColors::secondary(scheme), frame,
                                Qt::AlignHCenter);
}

} // namespace corvella
