#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

#include "ui/dashboard/DashboardCards.h"
#include "ui/design/ColorScheme.h"
#include "ui/design/TextStyle.h"

class QPainter;
class QPaintDevice;

namespace corvella {

// What the two managed-app cards (the pill strip and the checklist) share.
namespace ManagedAppParts {

// The cards show at most this many apps, the first of the list.
inline constexpr std::size_t shownAppLimit = 4;

std::vector<ManagedApp> shownApps(const std::vector<ManagedApp>& terminals);

// An app's icon, name and, for a running app, a dot, in a row.
struct AppLabel {
    double iconSize = 14;
    double iconOpacity = 1;
    TextStyle nameStyle;
    QColor nameColor;
    double dotDiameter = 0; // no dot when 0
    double spacing = 5;

    // The row's width with the whole name.
    double width(const QString& name, const QPaintDevice& device) const;
    // Draws the row from `left` within `box`, vertically centred; the name
    // is cut off where the row would leave the box.
    void paint(QPainter& painter, const QString& name, const std::string& bundleID, double left, const QRectF& box,
               ColorScheme scheme) const;
};

} // namespace ManagedAppParts

} // namespace corvella
