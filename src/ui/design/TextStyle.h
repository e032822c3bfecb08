#pragma once

#include <QFont>

#include "ui/design/DesignFonts.h"

class QPaintDevice;

namespace corvella {

// How a text of the views is set: its size in points, weight, design and
// letter tracking (in points). Its colour is the view's business.
struct TextStyle {
    double points = 13;
    FontWeight weight = FontWeight::regular;
    FontDesign design = FontDesign::standard;
    double tracking = 0;

    // The font for texts drawn on `device`.
    QFont font(const QPaintDevice& device) const;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

} // namespace corvella
