#pragma once

#include "state/ScreenScale.h"

namespace corvella {

// The device-pixel ratios of Qt's screens. Qt derives them from the
// desktop's font resolution (Xft.dpi, or Xft/DPI of the desktop's settings
// daemon, which it follows while running) and from its scale variables
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), and makes a screen of its own
// for every screen that is added; each call reads the ratio Qt holds now.
class QtScreenScale final : public ScreenScale {
public:
    double devicePixelRatio(const std::string& connectorName) const override;
};

} // namespace corvella
