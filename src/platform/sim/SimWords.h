#pragma once

#include "platform/PlatformWords.h"

namespace corvella {

// The simulated desktop's words: those of the desktop it models, which the
// program's texts were first written for (glyph key notation, Accessibility
// permission, Spaces, application bundles).
const PlatformWords& simWords();

} // namespace corvella
