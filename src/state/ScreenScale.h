#pragma once

#include <string>

namespace corvella {

// How many pixels one point spans on a screen: the device-pixel ratio the
// toolkit draws that screen with (from the desktop's font resolution and the
// toolkit's scale settings; fractional ratios such as 1.5 included). It can
// change while the program runs, when the desktop announces another
// resolution or a screen comes or goes, so it is asked afresh wherever a
// length in points is laid out.
//
// Main thread only.
class ScreenScale {
public:
    virtual ~ScreenScale() = default;

    // The ratio of the screen the toolkit knows by the name of its connection
    // (DisplayInfo::connectorName), else that of the toolkit's primary screen,
    // else 1.
    virtual double devicePixelRatio(const std::string& connectorName) const = 0;
};

} // namespace corvella
