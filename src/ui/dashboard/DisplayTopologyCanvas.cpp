/*
 * Supplies the dashboard's look for the display map: DisplayTopologyMap takes the geometry preset,
 * the selection callback and the scheme, and the two paint overrides here draw the backdrop and a
 * single tile. Both read the scheme from the base class, so no state is kept here.
 */
#include "ui/dashboard/DisplayTopologyCanvas.h"

#include <QPainter>

#include <utility>

#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr double backgroundCornerRadius = 8;
constexpr DisplayTopologyMap::TileFace tileFace{.cornerRadius = 4,
                                                .active = {.dark = 0.34, .light = 0.24},
                                                .activeLineWidth = 1.25,
                                                .idle = {.dark = 0.12, .light = 0.10}};
constexpr TextStyle tileTextStyle{7.5, FontWeight::bold, FontDesign::monospaced};

} // namespace

DisplayTopologyCanvas::DisplayTopologyCanvas(std::function<void(const DisplayInfo&)> onSelectDisplay,
                                             ColorScheme scheme, QWidget* parent)
    : DisplayTopologyMap(DisplayTopology::dashboardCanvas, std::move(onSelectDisplay), scheme, parent)
{
    // Only the height is fixed; the width is left to the card's layout.
    setFixedHeight(canvasHeight);
}

void DisplayTopologyCanvas::paintBackground(QPainter& painter) const
{
    // Fill and outline are faint tints of the primary colour, so the backdrop follows the scheme.
    const QColor primary = SystemColors::primary(colorScheme());
    ContinuousCorners::fillOutlined(
        painter, QRectF(rect()), backgroundCornerRadius,
        SystemColors::withOpacity(primary, colorScheme() == ColorScheme::dark ? 0.045 : 0.04),
        SystemColors::withOpacity(primary, 0.08), 0.5);
}

void DisplayTopologyCanvas::paintTile(QPainter& painter, const QRectF& frame, const DisplayInfo& display) const
{
    const bool active = isActive(display);
    // The face is painted first because the text lies on top of it. The active state chooses both
    // the face and the stronger text colour.
    paintTileFace(painter, frame, active, tileFace);
    const ColorScheme scheme = colorScheme();
    DashboardPainting::drawLine(painter, display.isBuiltIn ? QStringLiteral("MBP") : QStringLiteral("EXT"),
                                tileTextStyle, active ? SystemColors::primary(scheme) : SystemColors::secondary(scheme),
                                frame, Qt::AlignHCenter);
}

} // namespace corvella
