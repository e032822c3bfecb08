/*
 * Holds the fixed colour values as floating-point tones and turns them into QColor on request. The
 * two-tone entries go through makeDuo once and are handed out by reference, while the other
 * functions build a fresh colour on each call. Application accents come from a constant table
 * searched by identifier, with the brand entry as the fallback.
 */
#include "ui/design/CorvellaPalette.h"

#include <array>

namespace corvella::CorvellaPalette {

namespace {

struct Tone {
    double red;
    double green;
    double blue;
};

QColor opaque(Tone tone) { return QColor::fromRgbF(float(tone.red), float(tone.green), float(tone.blue), 1.0f); }

// Opacity has to lie between 0 and 1, since QColor::fromRgbF returns an invalid colour for an
// alpha outside that range.
QColor translucent(Tone tone, double opacity)
{
    return QColor::fromRgbF(float(tone.red), float(tone.green), float(tone.blue), float(opacity));
}

// The mean is taken on the floating-point tones, before QColor stores them at its own precision.
// For brand, (0.28, 0.68, 0.98) and (0.24, 0.48, 0.98) give a mid of (0.26, 0.58, 0.98).
Duo makeDuo(Tone first, Tone second)
{
    const Tone mean{(first.red + second.red) / 2, (first.green + second.green) / 2, (first.blue + second.blue) / 2};
    return Duo{opaque(first), opaque(second), opaque(mean)};
}

// The view owns no text; the rows below point at string literals, which live as long as the
// program.
struct AccentRow {
    std::string_view bundleID;
    Tone tone;
};

// Tones used by more than one row of the table are named here, so changing one recolours every
// application that shares it.
constexpr Tone ideBlue{0.26, 0.56, 0.98};
constexpr Tone openAIGreen{0.16, 0.82, 0.62};
constexpr Tone antigravityBlue{0.24, 0.68, 0.99};
constexpr Tone browserCompanyViolet{0.58, 0.44, 0.98};
constexpr Tone firefoxOrange{0.96, 0.52, 0.24};

// The size is written out and has to follow the rows: an extra row without raising it fails to
// compile, while a size that is too large adds value-initialised rows with a black tone.
constexpr std::array<AccentRow, 26> accentRows{{
    {"com.mitchellh.ghostty", {0.28, 0.72, 0.99}},
    {"com.googlecode.iterm2", {0.18, 0.82, 0.58}},
    {"com.apple.Terminal", {0.56, 0.64, 0.76}},
    {"com.github.wez.wezterm", {0.60, 0.46, 0.98}},
    {"org.alacritty", {0.98, 0.58, 0.24}},
    {"net.kovidgoyal.kitty", {0.95, 0.46, 0.44}},
    {"dev.warp.Warp-Stable", {0.18, 0.78, 0.88}},
    {"com.anthropic.claudefordesktop", {0.94, 0.50, 0.34}},
    {"com.openai.chat", openAIGreen},
    {"com.openai.codex", openAIGreen},
    {"com.google.antigravity", antigravityBlue},
    {"com.google.antigravity-ide", antigravityBlue},
    {"ai.perplexity.app", {0.16, 0.76, 0.82}},
    {"com.apple.dt.Xcode", ideBlue},
    {"com.microsoft.VSCode", ideBlue},
    {"com.todesktop.230313mzl4w4u92", ideBlue},
    {"com.exafunction.windsurf", {0.14, 0.78, 0.70}},
    {"dev.zed.Zed", {0.96, 0.66, 0.22}},
    {"com.jetbrains.intellij", {0.94, 0.36, 0.58}},
    {"com.apple.Safari", {0.22, 0.66, 0.98}},
    {"com.google.Chrome", {0.28, 0.74, 0.48}},
    {"company.thebrowser.Browser", browserCompanyViolet},
    {"company.thebrowser.dia", browserCompanyViolet},
    {"com.brave.Browser", {0.98, 0.46, 0.22}},
    {"org.mozilla.firefox", firefoxOrange},
    {"app.zen-browser.zen", firefoxOrange},
}};

} // namespace

// Function-local statics: built on the first read, thread-safe, then fixed.
const Duo& brand()
{
    // Callers may keep the returned reference, because the static lives until the program exits.
    static const Duo entry = makeDuo({0.28, 0.68, 0.98}, {0.24, 0.48, 0.98});
    return entry;
}

const Duo& brandLight()
{
    static const Duo entry = makeDuo({0.14, 0.52, 0.92}, {0.18, 0.36, 0.86});
    return entry;
}

const Duo& emerald()
{
    static const Duo entry = makeDuo({0.18, 0.84, 0.58}, {0.06, 0.70, 0.48});
    return entry;
}

const Duo& emeraldLight()
{
    static const Duo entry = makeDuo({0.08, 0.68, 0.45}, {0.04, 0.54, 0.36});
    return entry;
}

const Duo& amber()
{
    static const Duo entry = makeDuo({0.99, 0.74, 0.20}, {0.96, 0.47, 0.14});
    return entry;
}

const Duo& amberLight()
{
    static const Duo entry = makeDuo({0.88, 0.50, 0.04}, {0.78, 0.34, 0.02});
    return entry;
}

const Duo& crimson()
{
    static const Duo entry = makeDuo({1.00, 0.40, 0.48}, {0.92, 0.20, 0.26});
    return entry;
}

const Duo& crimsonLight()
{
    static const Duo entry = makeDuo({0.86, 0.20, 0.26}, {0.74, 0.12, 0.18});
    return entry;
}

QColor terminalAccent(std::string_view bundleID)
{
    // A linear scan in table order, so if an identifier were listed twice the first row would win
    // and the second would never be reached.
    for (const AccentRow& row : accentRows) {
        if (row.bundleID == bundleID) {
            return opaque(row.tone);
        }
    }
    return brand().base;
}

QColor switchActive() { return opaque({0.22, 0.76, 0.56}); }

QColor accentTextBlue(ColorScheme scheme)
{
    return opaque(ColorSchemes::pick(scheme, Tone{0.72, 0.88, 1.0}, Tone{0.12, 0.42, 0.88}));
}

QColor selectionBlueFill(ColorScheme scheme)
{
    // The tone is the same in both schemes; only the opacity depends on the scheme.
    return translucent({0.24, 0.56, 0.98}, ColorSchemes::pick(scheme, 0.30, 0.15));
}

QColor selectionOutlineBlue(ColorScheme scheme)
{
    return translucent({0.42, 0.72, 1.0}, ColorSchemes::pick(scheme, 0.65, 0.52));
}

} // namespace corvella::CorvellaPalette
