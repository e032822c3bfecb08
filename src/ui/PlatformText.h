#pragma once

#include <QString>

#include "core/KeyCombo.h"
#include "platform/PlatformWords.h"

// The platform's words (platform/PlatformWords.h) as Qt text, for the views.

namespace corvella::PlatformText {

QString word(PlatformWord word);
// A key combination in the platform's key notation.
QString keyLabel(const KeyCombo& combo);

} // namespace corvella::PlatformText
