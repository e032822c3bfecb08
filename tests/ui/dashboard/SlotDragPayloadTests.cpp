/*
 * Tests the text form in which a dragged tile carries its window id: writing gives plain decimal
 * digits, and parsing accepts a slightly wider form but rejects whatever is not a whole 32-bit
 * number.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ui/dashboard/SlotDragPayload.h"

namespace corvella::test {
namespace {

TEST(SlotDragPayload, ADraggedTileCarriesItsWindowIdInDecimalDigits)
{
    EXPECT_EQ(SlotDragPayload::text(4711), QStringLiteral("4711"));
    EXPECT_EQ(SlotDragPayload::text(0), QStringLiteral("0"));
    // The largest 32-bit value must survive the round trip, which a signed conversion would break.
    EXPECT_EQ(SlotDragPayload::parse(SlotDragPayload::text(4294967295u)), 4294967295u);
}

TEST(SlotDragPayload, OnlyAnOptionalPlusAndAsciiDigitsUpToThirtyTwoBitsParse)
{
    struct Case {
        const char16_t* text;
        std::optional<std::uint32_t> expected;
    };
    // The limit is on the value, not the length: twenty digits with leading zeros still give
    // 4294967295, while 4294967296 is one too many and must fail instead of wrapping to 0.
    const Case cases[] = {
        {u"4711", 4711},
        {u"007", 7},
        {u"+12", 12},
        {u"0", 0},
        {u"4294967295", 4294967295u},
        {u"00000000004294967295", 4294967295u},
        {u"4294967296", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"+", std::nullopt},
        {u"++1", std::nullopt},
        {u"-1", std::nullopt},
        {u" 12", std::nullopt},
        {u"12 ", std::nullopt},
        {u"12\n", std::nullopt},
        {u"\t12", std::nullopt},
        {u"1 2", std::nullopt},
        {u"abc", std::nullopt},
        {u"0x1F", std::nullopt},
        {u"1e3", std::nullopt},
        {u"12.0", std::nullopt},
        {u"\u0661\u0662", std::nullopt}, // Arabic-Indic digits
        {u"\uFF11\uFF12", std::nullopt}, // full-width digits
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(SlotDragPayload::parse(text), c.expected) << text.toStdString();
    }
}

} // namespace
} // namespace corvella::test
