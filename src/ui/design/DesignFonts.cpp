/*
 * Builds the QFont for a text size given in device-independent pixels. The size is converted to Qt
 * points for the device's resolution, the weight is mapped to Qt's scale and the family follows
 * the design. The overload that takes a paint device reads its vertical resolution and passes it
 * to the overload that does the work.
 */
#include "ui/design/DesignFonts.h"

#include <QPaintDevice>

namespace corvella {

namespace {

QFont::Weight qtWeight(FontWeight weight)
{
    switch (weight) {
    case FontWeight::ultraLight:
        return QFont::ExtraLight;
    case FontWeight::thin:
        return QFont::Thin;
    case FontWeight::light:
        return QFont::Light;
    case FontWeight::regular:
        return QFont::Normal;
    case FontWeight::medium:
        return QFont::Medium;
    case FontWeight::semibold:
        return QFont::DemiBold;
    case FontWeight::bold:
        return QFont::Bold;
    case FontWeight::heavy:
        return QFont::ExtraBold;
    case FontWeight::black:
        return QFont::Black;
    }
    return QFont::Normal;
}

} // namespace

// At 96 dpi a size of 10.5 becomes 7.875 points, which Qt scales back to 10.5 pixels. logicalDpi
// must not be zero.
double DesignFonts::qtPointSize(double points, double logicalDpi) { return points * 72.0 / logicalDpi; }

QFont DesignFonts::font(double points, FontWeight weight, FontDesign design, double logicalDpi)
{
    QFont result(QString::fromLatin1(design == FontDesign::monospaced ? monospacedFamily : systemFamily));
    // The hint guides Qt's substitute when the named family is not installed.
    result.setStyleHint(design == FontDesign::monospaced ? QFont::Monospace : QFont::SansSerif);
    result.setPointSizeF(qtPointSize(points, logicalDpi));
    result.setWeight(qtWeight(weight));
    return result;
}

QFont DesignFonts::font(double points, FontWeight weight, FontDesign design, const QPaintDevice& device)
{
    return font(points, weight, design, double(device.logicalDpiY()));
}

} // namespace corvella
