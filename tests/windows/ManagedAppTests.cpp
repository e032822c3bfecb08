/*
 * Pins down the list of known applications and the rules for looking them up, storing them as JSON
 * and comparing them. Identifiers and raw values must match exactly, while names compare by
 * canonical Unicode equivalence, so several checks use pairs that differ only in case or in
 * encoding. The last two tests cover the title and the equality of a window slot.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "windows/ManagedApp.h"
#include "windows/SlotSnapshot.h"

namespace corvella {
namespace {

TEST(ManagedAppCatalog, HoldsTheFourListsInOrder)
{
    const auto& catalog = ManagedApp::catalog();
    // The sizes of the four lists below add up to this: 7 + 6 + 7 + 7.
    ASSERT_EQ(catalog.size(), 27u);
    EXPECT_EQ(catalog.front().name, "Terminal");
    EXPECT_EQ(catalog.back().name, "Zen");
    EXPECT_EQ(ManagedApp::terminals().size(), 7u);
    EXPECT_EQ(ManagedApp::aiAgents().size(), 6u);
    EXPECT_EQ(ManagedApp::ides().size(), 7u);
    EXPECT_EQ(ManagedApp::browsers().size(), 7u);

    std::unordered_set<std::string> identifiers;
    for (const auto& app : catalog) {
        EXPECT_FALSE(app.isCustom);
        // insert reports false for an identifier seen before, so a duplicate across the lists
        // fails here. categoryFor is given nothing but the identifier, which must therefore lead
        // to a single entry.
        EXPECT_TRUE(identifiers.insert(app.bundleID).second) << app.bundleID;
    }
}

TEST(ManagedAppCatalog, CategoryLookupIsExactAndFallsBackToCustom)
{
    EXPECT_EQ(ManagedApp::categoryFor("com.apple.Safari"), AppCategory::browsers);
    EXPECT_EQ(ManagedApp::categoryFor("com.apple.Terminal"), AppCategory::terminals);
    EXPECT_EQ(ManagedApp::categoryFor("com.apple.safari"), AppCategory::custom);
    EXPECT_EQ(ManagedApp::categoryFor(""), AppCategory::custom);
}

TEST(ManagedAppModels, RawValuesAreExactAndCaseSensitive)
{
    EXPECT_EQ(appCategoryFromRawValue("aiAgents"), AppCategory::aiAgents);
    EXPECT_EQ(appCategoryFromRawValue("AIAgents"), std::nullopt);
    EXPECT_EQ(appScopeModeFromRawValue("allVisible"), AppScopeMode::allVisible);
    EXPECT_EQ(appScopeModeFromRawValue("all"), std::nullopt);
    EXPECT_EQ(appBundlePresetFromRawValue("fullDevStack"), AppBundlePreset::fullDevStack);
    EXPECT_EQ(allAppCategories().size(), 5u);
    EXPECT_EQ(allAppScopeModes().size(), 2u);
    EXPECT_EQ(allAppBundlePresets().size(), 3u);
    for (auto category : allAppCategories()) {
        EXPECT_EQ(appCategoryFromRawValue(rawValue(category)), category);
    }
    const auto aiAndCode = categories(AppBundlePreset::aiAndCode);
    EXPECT_EQ(std::vector(aiAndCode.begin(), aiAndCode.end()),
              (std::vector{AppCategory::terminals, AppCategory::aiAgents, AppCategory::ides}));
}

TEST(ManagedAppJson, RoundTripsAndWritesTheFourKeys)
{
    const ManagedApp app{"My Term", "org.example.term", AppCategory::custom, true};
    const auto encoded = app.toJson();
    // Compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(encoded.dump(), R"({"name":"My Term","bundleID":"org.example.term","category":"custom","isCustom":true})");
    EXPECT_EQ(ManagedApp::fromJson(encoded), app);
}

TEST(ManagedAppJson, DecodingFailsOnMissingOrMistypedKeys)
{
    // Each row breaks one thing: isCustom is missing, the category has the wrong case, a number
    // stands for a boolean, a number stands for a string, the name is missing, or an array
    // replaces the object.
    const char* rejected[] = {
        R"({"name":"A","bundleID":"a","category":"custom"})",
        R"({"name":"A","bundleID":"a","category":"Custom","isCustom":true})",
        R"({"name":"A","bundleID":"a","category":"custom","isCustom":1})",
        R"({"name":1,"bundleID":"a","category":"custom","isCustom":true})",
        R"({"bundleID":"a","category":"custom","isCustom":true})",
        R"(["A","a","custom",true])",
    };
    for (const char* text : rejected) {
        EXPECT_EQ(ManagedApp::fromJson(json::Json::parse(text)), std::nullopt) << text;
    }
    // Unknown keys are no reason to refuse an entry: x is passed over and the four known keys are
    // read.
    const auto withExtraKey =
        ManagedApp::fromJson(json::Json::parse(R"({"name":"A","bundleID":"a","category":"ides","isCustom":false,"x":1})"));
    ASSERT_TRUE(withExtraKey);
    EXPECT_EQ(withExtraKey->category, AppCategory::ides);
}

TEST(ManagedAppEquality, ComparesNamesByCanonicalEquivalence)
{
    const ManagedApp composed{"Caf\u00e9", "org.example.cafe", AppCategory::custom, true};
    // The same letter written as e followed by the combining accent U+0301: other bytes than in
    // composed, but the same text.
    const ManagedApp decomposed{"Cafe\u0301", "org.example.cafe", AppCategory::custom, true};
    EXPECT_EQ(composed, decomposed);
    // Values that compare equal must hash alike, or an unordered container could keep both.
    EXPECT_EQ(std::hash<ManagedApp>{}(composed), std::hash<ManagedApp>{}(decomposed));
    EXPECT_NE(composed, (ManagedApp{"Café", "org.example.cafe", AppCategory::custom, false}));
}

TEST(SlotSnapshotTitle, FallsBackToTheAppNameWhenBlank)
{
    SlotSnapshot slot;
    slot.appName = "Terminal";
    // Blank means more than ASCII spaces: the no-break space U+00A0 and the em space U+2003 are
    // trimmed too.
    const std::pair<const char*, const char*> rows[] = {
        {"  build \n", "build"},
        {" \n\t ", "Terminal"},
        {"", "Terminal"},
        {"\u00a0vim\u2003", "vim"},
    };
    for (const auto& [title, shown] : rows) {
        slot.title = title;
        EXPECT_EQ(slot.displayTitle(), shown) << title;
    }
}

TEST(SlotSnapshotEquality, FocusCountsButIdentityStaysTheSame)
{
    SlotSnapshot a{7, 1, 42, "com.apple.Terminal", "Terminal", "zsh", {0, 0, 10, 10}, {0, 0, 10, 10}, false};
    SlotSnapshot b = a;
    // The sole difference between the two copies, so the inequality below can come from nothing
    // else.
    b.isFocused = true;
    EXPECT_NE(a, b);
    EXPECT_EQ(a.id, b.id);
}

} // namespace
} // namespace corvella
