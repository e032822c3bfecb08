/*
 * Decodes the platform layer's words and key labels from UTF-8 into QString.
 */
#include "ui/PlatformText.h"

namespace corvella {

QString PlatformText::word(PlatformWord word) { return QString::fromUtf8(platformWord(word)); }

QString PlatformText::keyLabel(const KeyCombo& combo) { return QString::fromStdString(keyComboLabel(combo)); }

} // namespace corvella
