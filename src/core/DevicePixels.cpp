/*
 * Turns layout lengths in points into whole device pixels; layoutConfig sends the gap and a
 * present outer margin through fromPoints and copies the rest.
 */
#include "core/DevicePixels.h"

#include <cmath>

namespace corvella {

double DevicePixels::fromPoints(double points, double devicePixelRatio)
{
    const bool usableRatio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0;
    const double pixels = std::round(points * (usableRatio ? devicePixelRatio : 1));
    // Also true for NaN.
    if (!(pixels > 0)) {
        // A product such as -0.3 rounds to -0.0, which also lands here and comes back as plain 0.
        return 0;
    }
    return pixels;
}

DisplayLayoutConfig DevicePixels::layoutConfig(const DisplayLayoutConfig& inPoints, double devicePixelRatio)
{
    DisplayLayoutConfig inPixels = inPoints;
    inPixels.gap = fromPoints(inPoints.gap, devicePixelRatio);
    if (inPoints.outerMargin) {
        inPixels.outerMargin = fromPoints(*inPoints.outerMargin, devicePixelRatio);
    }
    return inPixels;
}

} // namespace corvella
