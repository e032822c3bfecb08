/*
 * Holds the palette to literal colour tables: the two-tone entries with their means, the accents
 * chosen by application identifier, and the switch and selection colours. Expected and actual
 * colours are both reduced to Channels by the same route, so rounding affects them alike. A few
 * checks compare QColor values directly and are therefore stricter.
 */
#include <gtest/gtest.h>

#include <QColor>

#include <string>

#include "ui/design/CorvellaPalette.h"

namespace corvella {
namespace {

// The colour as 0-255 channels (QColor keeps 16 bits; the table has two or
// three decimals, so whole channels compare its values without rounding noise).
struct Channels {
    int red;
    int green;
    int blue;
    int alpha = 255;
    // Alpha takes part too, so an opaque expectation fails against a translucent colour.
    friend bool operator==(const Channels&, const Channels&) = default;
};

Channels channels(const QColor& color) { return {color.red(), color.green(), color.blue(), color.alpha()}; }

// Goes through float and QColor like the palette's own colours, rather than multiplying by 255, so
// both sides lose the same fraction.
Channels expected(double red, double green, double blue)
{
    return channels(QColor::fromRgbF(float(red), float(green), float(blue)));
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as Channels.
void PrintTo(const Channels& value, std::ostream* out)
{
    *out << "(" << value.red << ", " << value.green << ", " << value.blue << ", " << value.alpha << ")";
}

struct DuoCase {
    const char* name;
    // A pointer to the accessor, called inside the loop, so each row reads its entry under its own
    // trace name.
    const CorvellaPalette::Duo& (*entry)();
    double first[3];
    double second[3];
    double mid[3];
};

TEST(CorvellaPaletteTest, EntriesHoldBothTonesAndTheirMean)
{
    using namespace CorvellaPalette;
    const DuoCase cases[] = {
        {"brand", brand, {0.28, 0.68, 0.98}, {0.24, 0.48, 0.98}, {0.26, 0.58, 0.98}},
        {"brandLight", brandLight, {0.14, 0.52, 0.92}, {0.18, 0.36, 0.86}, {0.16, 0.44, 0.89}},
        {"emerald", emerald, {0.18, 0.84, 0.58}, {0.06, 0.70, 0.48}, {0.12, 0.77, 0.53}},
        {"emeraldLight", emeraldLight, {0.08, 0.68, 0.45}, {0.04, 0.54, 0.36}, {0.06, 0.61, 0.405}},
        {"amber", amber, {0.99, 0.74, 0.20}, {0.96, 0.47, 0.14}, {0.975, 0.605, 0.17}},
        {"amberLight", amberLight, {0.88, 0.50, 0.04}, {0.78, 0.34, 0.02}, {0.83, 0.42, 0.03}},
        {"crimson", crimson, {1.00, 0.40, 0.48}, {0.92, 0.20, 0.26}, {0.96, 0.30, 0.37}},
        {"crimsonLight", crimsonLight, {0.86, 0.20, 0.26}, {0.74, 0.12, 0.18}, {0.80, 0.16, 0.22}},
    };
    for (const DuoCase& row : cases) {
        SCOPED_TRACE(row.name);
        const Duo& duo = row.entry();
        const Channels first = expected(row.first[0], row.first[1], row.first[2]);
        const Channels second = expected(row.second[0], row.second[1], row.second[2]);
        EXPECT_EQ(channels(duo.base), first);
        EXPECT_EQ(channels(duo.deep), second);
        EXPECT_EQ(channels(duo.mid), expected(row.mid[0], row.mid[1], row.mid[2]));
    }
}

TEST(CorvellaPaletteTest, AnEntryReadTwiceIsTheSameValue)
{
    // Comparing addresses shows that the accessor returns one lasting object and doesn't build a
    // new one per call.
    EXPECT_EQ(&CorvellaPalette::amber(), &CorvellaPalette::amber());
    EXPECT_EQ(CorvellaPalette::amber().mid, QColor::fromRgbF(0.975f, 0.605f, 0.17f));
}

TEST(CorvellaPaletteTest, KnownApplicationsGetTheirAccent)
{
    const struct {
        const char* bundleID;
        double rgb[3];
    } cases[] = {
        {"com.mitchellh.ghostty", {0.28, 0.72, 0.99}}, {"com.apple.Terminal", {0.56, 0.64, 0.76}},
        {"net.kovidgoyal.kitty", {0.95, 0.46, 0.44}},  {"com.openai.chat", {0.16, 0.82, 0.62}},
        {"com.openai.codex", {0.16, 0.82, 0.62}},      {"com.apple.dt.Xcode", {0.26, 0.56, 0.98}},
        {"com.microsoft.VSCode", {0.26, 0.56, 0.98}},  {"com.todesktop.230313mzl4w4u92", {0.26, 0.56, 0.98}},
        {"app.zen-browser.zen", {0.96, 0.52, 0.24}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(channels(CorvellaPalette::terminalAccent(row.bundleID)), expected(row.rgb[0], row.rgb[1], row.rgb[2]))
            << row.bundleID;
    }
}

TEST(CorvellaPaletteTest, AnyOtherIdentifierGetsTheBrandColour)
{
    // Matching is exact: a listed identifier spelled in lower case falls back to the brand colour.
    for (const std::string bundleID : {"", "com.apple.terminal", "com.example.custom", "org.alacritty "}) {
        // The quotes in the message make a trailing space visible.
        EXPECT_EQ(CorvellaPalette::terminalAccent(bundleID), CorvellaPalette::brand().base) << '"' << bundleID << '"';
    }
}

Channels translucent(double red, double green, double blue, double opacity)
{
    return channels(QColor::fromRgbF(float(red), float(green), float(blue), float(opacity)));
}

TEST(CorvellaPaletteTest, SwitchesAndBlueAccentsHaveTheirSharedColours)
{
    using namespace CorvellaPalette;
    EXPECT_EQ(channels(switchActive()), expected(0.22, 0.76, 0.56));

    EXPECT_EQ(channels(accentTextBlue(ColorScheme::dark)), expected(0.72, 0.88, 1.0));
    EXPECT_EQ(channels(accentTextBlue(ColorScheme::light)), expected(0.12, 0.42, 0.88));
    // For both selection colours the schemes share the same RGB and differ only in opacity, here
    // 0.30 against 0.15.
    EXPECT_EQ(channels(selectionBlueFill(ColorScheme::dark)), translucent(0.24, 0.56, 0.98, 0.30));
    EXPECT_EQ(channels(selectionBlueFill(ColorScheme::light)), translucent(0.24, 0.56, 0.98, 0.15));
    EXPECT_EQ(channels(selectionOutlineBlue(ColorScheme::dark)), translucent(0.42, 0.72, 1.0, 0.65));
    EXPECT_EQ(channels(selectionOutlineBlue(ColorScheme::light)), translucent(0.42, 0.72, 1.0, 0.52));
}

} // namespace
} // namespace corvella
