/*
 * Holds the built-in application lists and converts applications and their enums to and from
 * stored text. Each list is built on first use and kept; catalog joins the four, and categoryFor
 * searches the result. The raw-value tables serve both directions, so toJson writes the same
 * category text that fromJson accepts. Equality and hashing are written by hand because names and
 * bundle identifiers compare by canonical equivalence, not byte by byte.
 */
#include "windows/ManagedApp.h"

#include <array>
#include <utility>

#include "core/RawValueTable.h"
#include "windows/TextComparison.h"

namespace corvella {

namespace {

// These texts end up in the JSON written by toJson. Renaming one makes fromJson reject every
// application stored under the old text, since an unknown category yields none. A new category
// needs a row here and a larger table size.
constexpr RawValueTable<AppCategory, 5> categoryRawValues({{
    {AppCategory::terminals, "terminals"},
    {AppCategory::aiAgents, "aiAgents"},
    {AppCategory::ides, "ides"},
    {AppCategory::browsers, "browsers"},
    {AppCategory::custom, "custom"},
}});

constexpr RawValueTable<AppScopeMode, 2> scopeRawValues({{
    {AppScopeMode::selected, "selected"},
    {AppScopeMode::allVisible, "allVisible"},
}});

constexpr RawValueTable<AppBundlePreset, 3> bundlePresetRawValues({{
    {AppBundlePreset::terminalsOnly, "terminalsOnly"},
    {AppBundlePreset::aiAndCode, "aiAndCode"},
    {AppBundlePreset::fullDevStack, "fullDevStack"},
}});

// Kept at namespace scope because categories returns spans over these arrays; arrays local to that
// function without static storage would leave the spans dangling.
constexpr std::array terminalsOnlyCategories{AppCategory::terminals};
constexpr std::array aiAndCodeCategories{AppCategory::terminals, AppCategory::aiAgents, AppCategory::ides};
constexpr std::array fullDevStackCategories{AppCategory::terminals, AppCategory::aiAgents, AppCategory::ides,
                                            AppCategory::browsers};

std::vector<ManagedApp> catalogueList(AppCategory category,
                                      std::initializer_list<std::pair<const char*, const char*>> entries)
{
    std::vector<ManagedApp> apps;
    apps.reserve(entries.size());
    for (const auto& [name, bundleID] : entries) {
        // Filled by position, so this line depends on the field order of ManagedApp. Catalogue
        // entries carry isCustom false.
        apps.push_back({name, bundleID, category, false});
    }
    return apps;
}

} // namespace

std::string_view rawValue(AppCategory category) { return categoryRawValues.rawValue(category); }
std::string_view rawValue(AppScopeMode mode) { return scopeRawValues.rawValue(mode); }
std::string_view rawValue(AppBundlePreset preset) { return bundlePresetRawValues.rawValue(preset); }

std::optional<AppCategory> appCategoryFromRawValue(std::string_view raw) { return categoryRawValues.fromRawValue(raw); }
std::optional<AppScopeMode> appScopeModeFromRawValue(std::string_view raw) { return scopeRawValues.fromRawValue(raw); }

std::optional<AppBundlePreset> appBundlePresetFromRawValue(std::string_view raw)
{
    return bundlePresetRawValues.fromRawValue(raw);
}

std::span<const AppCategory> allAppCategories() { return categoryRawValues.allCases(); }
std::span<const AppScopeMode> allAppScopeModes() { return scopeRawValues.allCases(); }
std::span<const AppBundlePreset> allAppBundlePresets() { return bundlePresetRawValues.allCases(); }

std::span<const AppCategory> categories(AppBundlePreset preset)
{
    switch (preset) {
    case AppBundlePreset::terminalsOnly:
        return terminalsOnlyCategories;
    case AppBundlePreset::aiAndCode:
        return aiAndCodeCategories;
    case AppBundlePreset::fullDevStack:
        return fullDevStackCategories;
    }
    // Reached only by a value that is not an enumerator; the empty span then enables no category.
    return {};
}

bool operator==(const ManagedApp& a, const ManagedApp& b)
{
    // The cheap fields come first, so the text comparisons run only when category and isCustom
    // agree. Canonical equivalence makes a name with a precomposed é (U+00E9) equal to one with e
    // and a combining accent (U+0065 U+0301). A field added here or in the struct must be weighed
    // for the hash below too.
    return a.category == b.category && a.isCustom == b.isCustom && text::canonicallyEqual(a.name, b.name)
           && text::canonicallyEqual(a.bundleID, b.bundleID);
}

const std::vector<ManagedApp>& ManagedApp::terminals()
{
    static const auto list = catalogueList(AppCategory::terminals, {
        {"Terminal", "com.apple.Terminal"},
        {"iTerm2", "com.googlecode.iterm2"},
        {"Ghostty", "com.mitchellh.ghostty"},
        {"WezTerm", "com.github.wez.wezterm"},
        {"Alacritty", "org.alacritty"},
        {"kitty", "net.kovidgoyal.kitty"},
        {"Warp", "dev.warp.Warp-Stable"},
    });
    return list;
}

const std::vector<ManagedApp>& ManagedApp::aiAgents()
{
    static const auto list = catalogueList(AppCategory::aiAgents, {
        {"Claude", "com.anthropic.claudefordesktop"},
        {"ChatGPT", "com.openai.chat"},
        {"Codex", "com.openai.codex"},
        {"Antigravity", "com.google.antigravity"},
        {"Antigravity IDE", "com.google.antigravity-ide"},
        {"Perplexity", "ai.perplexity.app"},
    });
    return list;
}

const std::vector<ManagedApp>& ManagedApp::ides()
{
    static const auto list = catalogueList(AppCategory::ides, {
        {"Xcode", "com.apple.dt.Xcode"},
        {"VS Code", "com.microsoft.VSCode"},
        {"Cursor", "com.todesktop.230313mzl4w4u92"},
        {"Windsurf", "com.exafunction.windsurf"},
        {"Zed", "dev.zed.Zed"},
        {"IntelliJ IDEA", "com.jetbrains.intellij"},
        {"Sublime Text", "com.sublimetext.4"},
    });
    return list;
}

const std::vector<ManagedApp>& ManagedApp::browsers()
{
    static const auto list = catalogueList(AppCategory::browsers, {
        {"Safari", "com.apple.Safari"},
        {"Chrome", "com.google.Chrome"},
        {"Arc", "company.thebrowser.Browser"},
        {"Dia", "company.thebrowser.dia"},
        {"Brave", "com.brave.Browser"},
        {"Firefox", "org.mozilla.firefox"},
        {"Zen", "app.zen-browser.zen"},
    });
    return list;
}

const std::vector<ManagedApp>& ManagedApp::catalog()
{
    // The lambda runs once, at the first call. Fetching the parts through their functions ensures
    // that each list is built before it is copied, whatever was called earlier. The result holds
    // copies of the 7, 6, 7 and 7 entries, 27 in all, terminals first.
    static const auto list = [] {
        std::vector<ManagedApp> all;
        for (const auto* part : {&terminals(), &aiAgents(), &ides(), &browsers()}) {
            all.insert(all.end(), part->begin(), part->end());
        }
        return all;
    }();
    return list;
}

AppCategory ManagedApp::categoryFor(std::string_view bundleID)
{
    for (const auto& app : catalog()) {
        // Compares bytes, unlike operator==. For example, "com.apple.Safari" gives browsers, while
        // "com.apple.safari" matches nothing and falls through to custom.
        if (app.bundleID == bundleID) {
            return app.category;
        }
    }
    return AppCategory::custom;
}

json::Json ManagedApp::toJson() const
{
    json::Json object = json::Json::object();
    object["name"] = name;
    object["bundleID"] = bundleID;
    // Stored as the raw text, not the enumerator's number, so reordering AppCategory does not
    // change the meaning of stored data.
    object["category"] = std::string(rawValue(category));
    object["isCustom"] = isCustom;
    return object;
}

std::optional<ManagedApp> ManagedApp::fromJson(const json::Json& value)
{
    const auto* name = json::member(value, "name");
    const auto* bundleID = json::member(value, "bundleID");
    const auto* category = json::member(value, "category");
    const auto* isCustom = json::member(value, "isCustom");
    // The pointers are tested before anything below dereferences them, and isCustom must already
    // be a boolean here because get<bool>() is called on it at the end without another check.
    if (!name || !bundleID || !category || !isCustom || !isCustom->is_boolean()) {
        return std::nullopt;
    }
    auto nameText = json::readString(*name);
    auto bundleText = json::readString(*bundleID);
    const auto categoryText = json::readString(*category);
    // A category that is not a string skips the lookup and ends as none, just like an unknown one:
    // "ides" is accepted, "IDEs" is not. The category and isCustom are not compared with each
    // other.
    const auto categoryValue = categoryText ? appCategoryFromRawValue(*categoryText) : std::nullopt;
    if (!nameText || !bundleText || !categoryValue) {
        return std::nullopt;
    }
    // The texts are moved out only after all checks have passed, so no partly filled application
    // is ever returned.
    return ManagedApp{std::move(*nameText), std::move(*bundleText), *categoryValue, isCustom->get<bool>()};
}

} // namespace corvella

// Must agree with operator==: equal applications need equal hashes, or unordered containers would
// miss them. That is why both texts go through canonicalHash rather than a plain string hash. Each
// combine mixes its value into the seed left by the previous one, so the order of the calls
// affects the result.
std::size_t std::hash<corvella::ManagedApp>::operator()(const corvella::ManagedApp& app) const noexcept
{
    std::size_t seed = 0;
    const auto combine = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    combine(corvella::text::canonicalHash(app.name));
    combine(corvella::text::canonicalHash(app.bundleID));
    combine(std::hash<std::string_view>{}(corvella::rawValue(app.category)));
    combine(std::hash<bool>{}(app.isCustom));
    return seed;
}
