#include "platform/PlatformWords.h"

#include "platform/PlatformFactory.h"

namespace corvella {

namespace {

const PlatformWords* chosenWords = nullptr;

} // namespace

const PlatformWords& platformWords()
{
    if (chosenWords != nullptr) {
        return *chosenWords;
    }
    return *backendWords(*backendNameFor(std::nullopt));
}

void usePlatformWords(const PlatformWords& words) { chosenWords = &words; }

const char* platformWord(PlatformWord word) { return platformWords()[word]; }

std::string keyComboLabel(const KeyCombo& combo) { return combo.displayLabel(platformWords().keys); }

} // namespace corvella
