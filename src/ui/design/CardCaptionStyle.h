#pragma once

#include <QColor>
#include <QFont>

#include "ui/design/ColorScheme.h"
#include "ui/design/TextStyle.h"

class QPaintDevice;

namespace corvella {

// Where a card caption stands: dashboard cards use a smaller caption than
// the settings window's cards.
enum class CardCaptionPlacement { dashboard, settings };

// The look of the capital captions over card contents ("DISPLAYS").
struct CardCaptionStyle {
    QFont font;   // bold, letter-spaced, sized for the device it was made for
    QColor color; // the secondary style

    // Dashboard: 9 pt bold with tracking 0.65; settings: 9.5 pt bold with
    // tracking 0.7.
    static TextStyle text(CardCaptionPlacement placement);
    static CardCaptionStyle make(CardCaptionPlacement placement, ColorScheme scheme, const QPaintDevice& device);
};

} // namespace corvella
