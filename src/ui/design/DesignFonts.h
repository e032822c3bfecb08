#pragma once

#include <QFont>

class QPaintDevice;

namespace corvella {

// The weights the views name.
enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// The designs the views name. Rounded has no face of its own here and uses
// the system family; monospaced uses the monospaced family.
enum class FontDesign { standard, rounded, monospaced };

namespace DesignFonts {

inline constexpr const char* systemFamily = "Inter";
inline constexpr const char* monospacedFamily = "JetBrains Mono";

// The point size Qt needs so that text is `points` device-independent pixels
// high on a device of this logical resolution: points * 72 / logicalDpi.
double qtPointSize(double points, double logicalDpi);

// A font of the given size in points (device-independent pixels), weight and
// design, for a device of the given logical resolution.
QFont font(double points, FontWeight weight, FontDesign design, double logicalDpi);

// The same for the device that will be painted on (a widget, an image).
QFont font(double points, FontWeight weight, FontDesign design, const QPaintDevice& device);

} // namespace DesignFonts

} // namespace corvella
