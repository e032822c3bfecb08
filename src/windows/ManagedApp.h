#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/StrictJson.h"

// The applications whose windows may be tiled: the built-in catalogue, the
// categories that group it, and the scopes that decide which running
// applications are managed.

namespace corvella {

enum class AppCategory { terminals, aiAgents, ides, browsers, custom };

enum class AppScopeMode { selected, allVisible };

// Quick selections of categories; never stored.
enum class AppBundlePreset { terminalsOnly, aiAndCode, fullDevStack };

std::string_view rawValue(AppCategory category);
std::string_view rawValue(AppScopeMode mode);
std::string_view rawValue(AppBundlePreset preset);

// Exact, case-sensitive raw values only.
std::optional<AppCategory> appCategoryFromRawValue(std::string_view raw);
std::optional<AppScopeMode> appScopeModeFromRawValue(std::string_view raw);
std::optional<AppBundlePreset> appBundlePresetFromRawValue(std::string_view raw);

std::span<const AppCategory> allAppCategories();
std::span<const AppScopeMode> allAppScopeModes();
std::span<const AppBundlePreset> allAppBundlePresets();

// The categories a preset enables, in order.
std::span<const AppCategory> categories(AppBundlePreset preset);

struct ManagedApp {
    std::string name;
    std::string bundleID;
    AppCategory category = AppCategory::custom;
    bool isCustom = false;

    const std::string& id() const { return bundleID; }

    // Texts compare by canonical equivalence.
    friend bool operator==(const ManagedApp& a, const ManagedApp& b);

    static const std::vector<ManagedApp>& terminals();
    static const std::vector<ManagedApp>& aiAgents();
    static const std::vector<ManagedApp>& ides();
    static const std::vector<ManagedApp>& browsers();
    // The four lists above, concatenated in that order.
    static const std::vector<ManagedApp>& catalog();

    // The catalogue category of a bundle identifier (case-sensitive), or
    // `custom` for anything outside the catalogue.
    static AppCategory categoryFor(std::string_view bundleID);

    json::Json toJson() const;
    // None when a key is missing, a value has the wrong type or the category
    // is unknown.
    static std::optional<ManagedApp> fromJson(const json::Json& value);
};

} // namespace corvella

template <>
struct std::hash<corvella::ManagedApp> {
    std::size_t operator()(const corvella::ManagedApp& app) const noexcept;
};
