/*
 * Picks the apps to show, and measures and paints an app's label of icon, name and optional dot.
 * width() and paint() add up the same sizes, so a box that reaches width() beyond `left` takes the
 * name uncut.
 */
#include "ui/dashboard/ManagedAppParts.h"

#include <QPainter>

#include <algorithm>

#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/TerminalIconView.h"

namespace corvella {

std::vector<ManagedApp> ManagedAppParts::shownApps(const std::vector<ManagedApp>& terminals)
{
    // A shorter list is returned whole, and an empty one gives an empty result.
    const std::size_t count = std::min(terminals.size(), shownAppLimit);
    return {terminals.begin(), terminals.begin() + std::ptrdiff_t(count)};
}

double ManagedAppParts::AppLabel::width(const QString& name, const QPaintDevice& device) const
{
    double total = iconSize + spacing + DashboardPainting::textWidth(name, nameStyle, device);
    if (dotDiameter > 0) {
        total += spacing + dotDiameter;
    }
    return total;
}

void ManagedAppParts::AppLabel::paint(QPainter& painter, const QString& name, const std::string& bundleID, double left,
                                      const QRectF& box, ColorScheme scheme) const
{
    const double midY = box.center().y();
    // The saved state limits the icon's opacity to the icon; name and dot keep the painter's own.
    painter.save();
    painter.setOpacity(iconOpacity);
    TerminalIconView::paint(painter, QRectF(left, midY - iconSize / 2, iconSize, iconSize), bundleID, scheme);
    painter.restore();

    const double nameLeft = left + iconSize + spacing;
    const double dotSpace = dotDiameter > 0 ? spacing + dotDiameter : 0;
    // The dot's room is set aside first, so cutting a long name keeps the dot in the box. With
    // `left` 0, icon 14, spacing 5, dot 5 and a box ending at 100, the name gets at most 100 - 19
    // - 10 = 71, and the dot then ends at 100.
    const double nameWidth =
        std::min(DashboardPainting::textWidth(name, nameStyle, *painter.device()), box.right() - nameLeft - dotSpace);
    DashboardPainting::drawLine(painter, name, nameStyle, nameColor,
                                QRectF(nameLeft, box.top(), std::max(nameWidth, 0.0), box.height()));
    if (dotDiameter > 0) {
        DashboardPainting::fillCircle(painter, {nameLeft + nameWidth + spacing + dotDiameter / 2, midY}, dotDiameter,
                                      CorvellaPalette::emerald().base);
    }
}

} // namespace corvella
