/*
 * Tests the strict JSON helpers first and then the layout configuration and profile store that
 * decode and encode through the same rules. Values of the wrong kind are refused instead of
 * converted, and a refusal is an empty optional or a null pointer, not an exception. Numbers that
 * JSON cannot express make encoding fail as a whole. The decoding tables hold text, so the parser
 * takes part in those checks too.
 */
#include "core/StrictJson.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/DisplayLayoutConfig.h"
#include "core/DisplayProfileStore.h"

namespace corvella {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Parses text that a test expects to be valid. A failure is recorded and a null value is returned,
// so the calling test goes on; the fatal ASSERT macros cannot be used in a function that returns a
// value.
json::Json parsed(const char* text)
{
    const auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(json::Json());
}

// --- Helpers ---------------------------------------------------------------

TEST(StrictJsonTest, ReadDoubleTakesNumbersOnly)
{
    EXPECT_EQ(json::readDouble(parsed("4")), 4.0);
    EXPECT_EQ(json::readDouble(parsed("-4")), -4.0);
    EXPECT_EQ(json::readDouble(parsed("0.55")), 0.55);
    // This is 2^64 - 1, which a double cannot hold exactly. The literal on the right rounds in the
    // same way, so the comparison still holds.
    EXPECT_EQ(json::readDouble(parsed("18446744073709551615")), 18446744073709551615.0);
    // The quoted 8, the array and the object each contain a number, but none of them is unwrapped.
    for (const char* text : {"true", "false", "null", "\"8\"", "[8]", "{\"gap\":8}"}) {
        EXPECT_EQ(json::readDouble(parsed(text)), std::nullopt) << text;
    }
}

TEST(StrictJsonTest, ReadUInt32TakesWholeNonNegativeIntegersInRange)
{
    EXPECT_EQ(json::readUInt32(parsed("0")), 0U);
    EXPECT_EQ(json::readUInt32(parsed("22")), 22U);
    EXPECT_EQ(json::readUInt32(parsed("4294967295")), 4294967295U);
    // 4294967296 is one past the largest 32-bit value. 22.0 is refused because it is written as a
    // fraction, even though its value is whole.
    for (const char* text : {"4294967296", "-1", "22.0", "1.5", "true", "\"22\"", "null"}) {
        EXPECT_EQ(json::readUInt32(parsed(text)), std::nullopt) << text;
    }
}

TEST(StrictJsonTest, ReadStringAndMemberRefuseOtherKinds)
{
    EXPECT_EQ(json::readString(parsed("\"grid2x2\"")), "grid2x2");
    EXPECT_EQ(json::readString(parsed("2")), std::nullopt);
    EXPECT_EQ(json::readString(parsed("null")), std::nullopt);

    const json::Json object = parsed(R"({"gap":8})");
    // A missing member gives a null pointer, so this must hold before the next line dereferences
    // it. The object is a named variable for the same reason: the pointer is read after the
    // lookup.
    ASSERT_NE(json::member(object, "gap"), nullptr);
    EXPECT_EQ(*json::member(object, "gap"), 8);
    EXPECT_EQ(json::member(object, "Gap"), nullptr);
    // An array of a key and its value looks like an object to some converters, but has no members
    // here.
    EXPECT_EQ(json::member(parsed(R"([["gap",8]])"), "gap"), nullptr);
}

TEST(StrictJsonTest, ParseRefusesTextThatIsNotJson)
{
    // 1e400 is well-formed as a number but exceeds the range of a double, so the parser refuses it
    // too. The other texts break the grammar, for instance with a trailing comma or single quotes.
    for (const char* text : {"", "{", "NaN", "Infinity", "[1e400]", "{\"gap\":8,}", "{'gap':8}"}) {
        EXPECT_EQ(json::parse(text), std::nullopt) << text;
    }
}

TEST(StrictJsonTest, ParseKeepsEveryValueAndTheOrderOfKeys)
{
    // The keys are deliberately out of alphabetical order at two levels, so a container that sorts
    // them would change the encoded text. The large integer would lose digits if it were held as a
    // double.
    const char* text =
        R"({"z":1,"a":[true,null,{"y":"x","b":[]}],"m":{"k":-2,"j":0.5,"i":18446744073709551615},"e":{}})";
    const json::Json value = parsed(text);

    EXPECT_EQ(json::encode(value), text);
    EXPECT_EQ(value, json::Json::parse(text));
}

TEST(StrictJsonTest, AKeyGivenTwiceKeepsItsFirstPlaceAndItsLastValue)
{
    // The second a replaces the value 1 but stays ahead of b. The rule also holds deeper down: the
    // object inside the array keeps 6 for d.
    EXPECT_EQ(json::encode(parsed(R"({"a":1,"b":2,"a":{"c":3},"c":[4,{"d":5,"d":6}]})")),
              R"({"a":{"c":3},"b":2,"c":[4,{"d":6}]})");
}

TEST(StrictJsonTest, AppendedMembersFollowInOrder)
{
    // Starts from an explicit object, because a default Json value is null. The keys b and a
    // arrive in an order that sorting would reverse.
    json::Json object = json::Json::object();
    json::appendNewMember(object, "b", 1);
    json::appendNewMember(object, "a", json::Json::array({2}));

    EXPECT_EQ(json::encode(object), R"({"b":1,"a":[2]})");
    ASSERT_NE(json::member(object, "a"), nullptr);
    EXPECT_EQ(*json::member(object, "a"), json::Json::array({2}));
}

TEST(StrictJsonTest, EncodingRefusesNonFiniteNumbersAtAnyDepth)
{
    // JSON has no notation for these three values, so encode gives no text at all. The bad number
    // is tried alone, in an array and in a nested object, since a check of the top level would
    // miss the last two.
    for (const double bad : {nan, infinity, -infinity}) {
        EXPECT_EQ(json::encode(json::Json(bad)), std::nullopt) << bad;
        EXPECT_EQ(json::encode(json::Json::array({1, bad})), std::nullopt) << bad;
        EXPECT_EQ(json::encode(json::Json{{"outer", {{"inner", bad}}}}), std::nullopt) << bad;
        EXPECT_FALSE(json::hasOnlyFiniteNumbers(json::Json::array({json::Json::array({bad})}))) << bad;
    }
    EXPECT_TRUE(json::hasOnlyFiniteNumbers(parsed(R"({"a":[1,-2,0.5,true,null,"x"]})")));
    EXPECT_EQ(json::encode(parsed(R"({"gap":8,"ratio":0.5})")), R"({"gap":8,"ratio":0.5})");
}

TEST(StrictJsonTest, EncodingReplacesInvalidUtf8InsteadOfThrowing)
{
    // The byte 0xff cannot occur in UTF-8. It comes out as the replacement character U+FFFD, whose
    // bytes are EF BF BD, and the rest of the name is kept.
    const json::Json value{{"name", std::string("Term\xff")}};
    EXPECT_EQ(json::encode(value), "{\"name\":\"Term\xef\xbf\xbd\"}");
}

// --- Layout configuration decoding -----------------------------------------

struct ConfigDecodingRow {
    const char* name;
    const char* text;
    // Empty when the decoder has to refuse the text.
    std::optional<DisplayLayoutConfig> expected;
};

TEST(StrictJsonTest, LayoutConfigDecodingTable)
{
    // The margin is the one optional member: null and missing both mean no margin, but a value of
    // the wrong kind refuses the whole configuration. The rows with a bare preset on the expected
    // side rely on the default gap of 8 and ratio of 0.55.
    const ConfigDecodingRow rows[] = {
        {"complete", R"({"preset":"grid2x2","gap":4,"outerMargin":6.5,"mainRatio":0.6})",
         DisplayLayoutConfig(LayoutPreset::grid2x2, 4, 6.5, 0.6)},
        {"null margin is no margin", R"({"preset":"grid2x2","gap":4,"outerMargin":null,"mainRatio":0.55})",
         DisplayLayoutConfig(LayoutPreset::grid2x2, 4, std::nullopt, 0.55)},
        {"missing margin is no margin", R"({"preset":"mainAndStack","gap":0,"mainRatio":0.4})",
         DisplayLayoutConfig(LayoutPreset::mainAndStack, 0, std::nullopt, 0.4)},
        {"unknown keys are ignored", R"({"preset":"grid3x2","gap":8,"mainRatio":0.55,"theme":"dark"})",
         DisplayLayoutConfig(LayoutPreset::grid3x2)},
        {"negative gap is kept", R"({"preset":"grid3x2","gap":-3,"mainRatio":0.55})",
         DisplayLayoutConfig(LayoutPreset::grid3x2, -3)},
        {"missing preset", R"({"gap":8,"mainRatio":0.55})", std::nullopt},
        {"missing gap", R"({"preset":"grid2x2","mainRatio":0.55})", std::nullopt},
        {"missing ratio", R"({"preset":"grid2x2","gap":8})", std::nullopt},
        {"unknown preset", R"({"preset":"grid4x4","gap":8,"mainRatio":0.55})", std::nullopt},
        {"preset in other letter case", R"({"preset":"Grid2x2","gap":8,"mainRatio":0.55})", std::nullopt},
        {"preset as number", R"({"preset":2,"gap":8,"mainRatio":0.55})", std::nullopt},
        {"null preset", R"({"preset":null,"gap":8,"mainRatio":0.55})", std::nullopt},
        {"gap as boolean", R"({"preset":"grid2x2","gap":true,"mainRatio":0.55})", std::nullopt},
        {"gap as string", R"({"preset":"grid2x2","gap":"8","mainRatio":0.55})", std::nullopt},
        {"null gap", R"({"preset":"grid2x2","gap":null,"mainRatio":0.55})", std::nullopt},
        {"margin as boolean", R"({"preset":"grid2x2","gap":8,"outerMargin":false,"mainRatio":0.55})",
         std::nullopt},
        {"margin as string", R"({"preset":"grid2x2","gap":8,"outerMargin":"12","mainRatio":0.55})", std::nullopt},
        {"margin as object", R"({"preset":"grid2x2","gap":8,"outerMargin":{},"mainRatio":0.55})", std::nullopt},
        {"ratio as boolean", R"({"preset":"grid2x2","gap":8,"mainRatio":false})", std::nullopt},
        {"ratio as array", R"({"preset":"grid2x2","gap":8,"mainRatio":[0.5]})", std::nullopt},
        {"array instead of object", R"([{"preset":"grid2x2","gap":8,"mainRatio":0.55}])", std::nullopt},
        {"string instead of object", R"("grid2x2")", std::nullopt},
    };
    for (const ConfigDecodingRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Each text must be valid JSON, or parsed reports the failure before fromJson is tried.
        EXPECT_EQ(DisplayLayoutConfig::fromJson(parsed(row.text)), row.expected);
    }
}

// --- Profile store decoding and encoding -----------------------------------

struct StoreDecodingRow {
    const char* name;
    const char* text;
    // Tells only whether a store comes out, not what it contains.
    bool decodes;
};

TEST(StrictJsonTest, ProfileStoreDecodingFailsAsAWhole)
{
    // One bad profile refuses the store together with its good profiles, so nothing is dropped
    // silently. An empty profiles object is valid, whereas a missing one is not.
    const StoreDecodingRow rows[] = {
        {"empty profiles", R"({"profiles":{}})", true},
        {"two good profiles",
         R"({"profiles":{"a":{"preset":"grid2x2","gap":8,"mainRatio":0.55},
                         "b":{"preset":"grid3x2","gap":2,"outerMargin":null,"mainRatio":0.9}}})",
         true},
        {"one unknown preset among good profiles",
         R"({"profiles":{"a":{"preset":"grid2x2","gap":8,"mainRatio":0.55},
                         "b":{"preset":"grid9x9","gap":2,"mainRatio":0.5}}})",
         false},
        {"one profile without gap", R"({"profiles":{"a":{"preset":"grid2x2","mainRatio":0.55}}})", false},
        {"profile that is not an object", R"({"profiles":{"a":"grid2x2"}})", false},
        {"missing profiles", R"({})", false},
        {"profiles under another letter case", R"({"Profiles":{}})", false},
        {"null profiles", R"({"profiles":null})", false},
        {"profiles as array", R"({"profiles":[]})", false},
        {"array instead of object", R"([])", false},
        {"not JSON", R"({"profiles":{})", false},
        {"empty text", "", false},
    };
    for (const StoreDecodingRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The text goes straight to decode and not through parsed, because two of the rows are not
        // JSON and must be refused quietly.
        EXPECT_EQ(DisplayProfileStore::decode(row.text).has_value(), row.decodes);
    }
}

TEST(StrictJsonTest, ProfileStoreKeepsTheStoredRatio)
{
    const auto store =
        DisplayProfileStore::decode(R"({"profiles":{"a":{"preset":"grid2x2","gap":8,"mainRatio":0.9}}})");
    ASSERT_TRUE(store.has_value());
    // The ratio must come back as 0.9, neither clamped nor replaced by a default.
    EXPECT_EQ(store->resolvedConfig("a", DisplayLayoutConfig()).mainRatio, 0.9);
}

TEST(StrictJsonTest, ProfileStoreWithANonFiniteNumberDoesNotEncode)
{
    const double badValues[] = {nan, infinity, -infinity};
    for (const double bad : badValues) {
        DisplayLayoutConfig badGap(LayoutPreset::grid2x2, bad);
        DisplayLayoutConfig badMargin(LayoutPreset::grid2x2, 8, bad);
        DisplayLayoutConfig badRatio(LayoutPreset::grid2x2);
        // Assigned to the field directly, so the bad value is in place whatever the constructor
        // does with a ratio.
        badRatio.mainRatio = bad;
        for (const DisplayLayoutConfig& config : {badGap, badMargin, badRatio}) {
            DisplayProfileStore store;
            // The good profile shows that a single bad one is enough to keep the whole store from
            // encoding.
            store.setProfile(DisplayLayoutConfig(), "good");
            store.setProfile(config, "bad");
            EXPECT_EQ(store.encode(), std::nullopt) << bad;
            EXPECT_EQ(json::encode(config.toJson()), std::nullopt) << bad;
        }
    }
}

} // namespace
} // namespace corvella
