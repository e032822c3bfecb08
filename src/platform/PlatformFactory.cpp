#include "platform/PlatformFactory.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sim/SimWords.h"
#include "platform/sim/SimulatedPlatform.h"
#include "platform/x11/X11Platform.h"
#include "platform/x11/X11Words.h"

namespace corvella {

namespace {

constexpr std::string_view simBackend = "sim";
constexpr std::string_view x11Backend = "x11";

} // namespace

std::optional<std::string_view> backendNameFor(std::optional<std::string_view> variableValue)
{
    if (!variableValue || variableValue->empty() || *variableValue == x11Backend) {
        return x11Backend;
    }
    if (*variableValue == simBackend) {
        return simBackend;
    }
    return std::nullopt;
}

std::optional<std::string_view> selectedBackendName()
{
    // The constant views a string literal, so it ends with a null character.
    const char* value = std::getenv(platformVariable.data());
    // Unset is told apart here because building a string_view from a null pointer is undefined
    // behaviour.
    if (value == nullptr) {
        return backendNameFor(std::nullopt);
    }
    return backendNameFor(std::string_view(value));
}

PlatformStart makePlatform(std::string_view name)
{
    if (name == simBackend) {
        return {makeSimulatedPlatform(std::make_shared<SimulatedDesktop>()), {}};
    }
    if (name == x11Backend) {
        return x11::makeX11Platform();
    }
    // A missing platform plus one problem line, so the caller can report the name that failed.
    return {std::nullopt, {"no backend is named \"" + std::string(name) + "\""}};
}

const PlatformWords* backendWords(std::string_view name)
{
    if (name == simBackend) {
        return &simWords();
    }
    if (name == x11Backend) {
        return &x11::x11Words();
    }
    return nullptr;
}

} // namespace corvella
