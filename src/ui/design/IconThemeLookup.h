#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvella {

class DesktopKeyFile;

// Finds the image file of a named icon as the freedesktop icon theme rules
// do: in the theme, the themes it inherits and at last "hicolor", the file in
// the folder whose size fits best, else a loose file of that name in one of
// the base folders. Only regular files count, and the theme indexes are read
// through readRegularFile, so no file that another program put in an icon
// folder can block a lookup; an index's folders that are absolute or climb
// out with ".." are refused, as names that are no plain file names are.
//
// Theme indexes and folder listings are kept for a while, so that repeated
// lookups (a missing icon is asked for on every paint) read nothing from the
// disk in that time.
class IconThemeLookup {
public:
    // Where to look, as the desktop's settings say.
    struct Places {
        std::string themeName;          // may be empty
        std::string fallbackThemeName;  // searched before "hicolor"; may be empty
        std::vector<std::filesystem::path> themeFolders;     // each holds one folder per theme
        std::vector<std::filesystem::path> unthemedFolders;  // loose icons, after the theme folders

        friend bool operator==(const Places&, const Places&) = default;
    };

    IconThemeLookup(Places places, std::chrono::steady_clock::duration cacheLifetime);

    // The file of the icon named `iconName` (a file name without folder or
    // extension) that suits `pixelSize` best; none when no theme has one.
    std::optional<std::filesystem::path> find(std::string_view iconName, int pixelSize);

    const Places& places() const { return places_; }

private:
    // One icon folder of a theme and the sizes its icons are made for.
    struct Folder {
        enum class Type { fixed, scalable, threshold };

        // The folder below each base folder, ending in '/'.
        std::vector<std::string> locations;
        Type type = Type::threshold;
        // The index's numbers fit 32 bits; kept in 64, where their sums and
        // products cannot overflow.
        std::int64_t size = 0;
        std::int64_t minSize = 0;
        std::int64_t maxSize = 0;
        std::int64_t threshold = 2;
        std::int64_t scale = 1;

        // 0 when the folder's icons are made for `pixelSize`, else one more
        // than how far their size is from it.
        std::int64_t mismatch(int pixelSize) const;
    };

    struct Theme {
        std::vector<Folder> folders;
        std::vector<std::string> parents;
    };

    template <typename T>
    struct Cached {
        T value;
        std::chrono::steady_clock::time_point readAt;
    };
    using Clock = std::chrono::steady_clock;
    // The icon's file name with each extension, in the order they are tried.
    using FileNames = std::vector<std::string>;

    std::optional<std::filesystem::path> findInTheme(const std::string& themeName, const FileNames& fileNames,
                                                     int pixelSize, std::vector<std::string>& visited);
    // The icon's file directly in `location`, with the first extension that
    // has one.
    std::optional<std::filesystem::path> fileIn(const std::string& location, const FileNames& fileNames);
    const std::optional<Theme>& theme(const std::string& name);
    std::optional<Theme> readTheme(const std::string& name) const;
    std::optional<Folder> folderOf(const DesktopKeyFile& index, const std::string& themeName,
                                   const std::string& path) const;
    const std::unordered_set<std::string>& listing(const std::string& location);
    template <typename T, typename Read>
    const T& cached(std::unordered_map<std::string, Cached<T>>& cache, const std::string& key, Read read);

    Places places_;
    Clock::duration cacheLifetime_;
    // The base folders and the unthemed folders, each ending in '/'.
    std::vector<std::string> looseLocations_;
    Clock::time_point now_;
    std::unordered_map<std::string, Cached<std::optional<Theme>>> themes_;
    std::unordered_map<std::string, Cached<std::unordered_set<std::string>>> listings_;
};

} // namespace corvella
