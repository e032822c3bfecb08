/*
 * Finds the file of an icon by name and pixel size. find walks the configured theme, the fallback
 * theme and hicolor, each followed by the themes it inherits, and then tries the base folders
 * themselves. Theme indexes and folder listings both come through cached, which reads an entry
 * again once it is older than the cache lifetime, measured against the time find took at its
 * start. Since find writes now_ and the caches without a lock, calls on one object must not
 * overlap.
 */
#include "ui/design/IconThemeLookup.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <sys/stat.h>

#include "platform/DesktopKeyFile.h"

namespace corvella {

namespace {

// The order is a preference: where one folder holds the same icon in several formats, the earlier
// extension wins.
constexpr std::array<std::string_view, 3> extensions{".png", ".svg", ".xpm"};
constexpr std::string_view lastTheme = "hicolor";
constexpr std::string_view themeGroup = "Icon Theme";

// Icon and theme names come from other programs' files: a name that is not a
// plain file name could reach outside the icon folders.
bool isPlainName(std::string_view name)
{
    // The explicit length of 2 makes the null character part of the searched set; without it the
    // set would end after the slash.
    return !name.empty() && name != "." && name != ".."
        && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// A theme's folder is a path below the theme's own folder: one that starts at
// the root or climbs out with ".." could reach any file.
bool isFolderWithinTheme(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) {
        return false;
    }
    while (!path.empty()) {
        const auto slash = path.find('/');
        // Compares whole path components, so "a/../b" is refused while "a..b" passes.
        if (path.substr(0, slash) == "..") {
            return false;
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return true;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Theme indexes separate their lists with commas.
std::vector<std::string> commaList(const DesktopKeyFile& file, std::string_view group, std::string_view key)
{
    std::vector<std::string> items;
    // The string needs a name of its own, because rest and the items cut from it are views into
    // it.
    const std::string value = file.stringValue(group, key).value_or("");
    std::string_view rest = value;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const auto item = trimmed(rest.substr(0, comma));
        // Empty pieces are dropped: "16x16, ,32x32," gives two items.
        if (!item.empty()) {
            items.emplace_back(item);
        }
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return items;
}

std::optional<int> integerValue(const DesktopKeyFile& file, std::string_view group, std::string_view key)
{
    const auto raw = file.rawValue(group, key);
    int value = 0;
    // The number must take up the whole value, so "48px" counts as missing and the caller's
    // default applies.
    if (!raw || std::from_chars(raw->data(), raw->data() + raw->size(), value).ptr != raw->data() + raw->size()) {
        return std::nullopt;
    }
    return value;
}

bool isRegularFile(const std::string& path)
{
    struct stat facts {};
    // stat follows symbolic links, so a link to a regular file counts and a dangling one does not.
    return ::stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode);
}

std::string withSlash(const std::filesystem::path& folder)
{
    std::string text = folder.string();
    if (text.empty() || text.back() != '/') {
        text += '/';
    }
    return text;
}

} // namespace

std::int64_t IconThemeLookup::Folder::mismatch(int pixelSize) const
{
    const std::int64_t pixels = pixelSize;
    bool fits = false;
    std::int64_t distance = 0;
    switch (type) {
    case Type::fixed:
        fits = pixels == size;
        distance = size * scale - pixels;
        break;
    case Type::scalable:
        fits = minSize <= pixels && pixels <= maxSize;
        distance = pixels < minSize * scale ? minSize * scale - pixels
            : pixels > maxSize * scale      ? pixels - maxSize * scale
                                            : 0;
        break;
    case Type::threshold:
        fits = size - threshold <= pixels && pixels <= size + threshold;
        // Outside the band the distance runs to minSize or maxSize, not to the band's edge. With
        // size 48, threshold 2 and both limits at 48, 44 pixels are 48 - 44 = 4 away.
        distance = pixels < (size - threshold) * scale ? minSize * scale - pixels
            : pixels > (size + threshold) * scale      ? pixels - maxSize * scale
                                                       : 0;
        break;
    }
    // The added 1 keeps 0 for true fits at scale 1. A fixed folder of size 24 at scale 2 has
    // distance 0 for 48 pixels but a mismatch of 1, so it loses to a plain 48 folder.
    return fits && scale == 1 ? 0 : 1 + std::abs(distance);
}

IconThemeLookup::IconThemeLookup(Places places, Clock::duration cacheLifetime)
    : places_(std::move(places))
    , cacheLifetime_(cacheLifetime)
{
    for (const auto* folders : {&places_.themeFolders, &places_.unthemedFolders}) {
        for (const auto& folder : *folders) {
            looseLocations_.push_back(withSlash(folder));
        }
    }
}

std::optional<std::filesystem::path> IconThemeLookup::find(std::string_view iconName, int pixelSize)
{
    if (!isPlainName(iconName)) {
        return std::nullopt;
    }
    // Taken once, so all cache checks of this search use the same time.
    now_ = Clock::now();
    FileNames fileNames;
    for (const std::string_view extension : extensions) {
        fileNames.push_back(std::string(iconName) + std::string(extension));
    }
    // Shared by the three starts, so a theme is searched once even if reached by several ways, and
    // themes that inherit each other cannot loop. A hicolor that the first theme inherits is
    // therefore searched before the fallback theme.
    std::vector<std::string> visited;
    for (const std::string& start : {places_.themeName, places_.fallbackThemeName, std::string(lastTheme)}) {
        if (auto file = findInTheme(start, fileNames, pixelSize, visited)) {
            return file;
        }
    }
    for (const std::string& location : looseLocations_) {
        if (auto file = fileIn(location, fileNames)) {
            return file;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> IconThemeLookup::findInTheme(const std::string& themeName,
                                                                  const FileNames& fileNames, int pixelSize,
                                                                  std::vector<std::string>& visited)
{
    if (!isPlainName(themeName) || std::find(visited.begin(), visited.end(), themeName) != visited.end()) {
        return std::nullopt;
    }
    visited.push_back(themeName);
    const std::optional<Theme>& found = theme(themeName);
    if (!found) {
        return std::nullopt;
    }
    // The first file of the least mismatch, in the order of the folders,
    // then of the base folders, then of the extensions.
    std::optional<std::filesystem::path> best;
    std::int64_t bestMismatch = 0;
    for (const Folder& folder : found->folders) {
        const std::int64_t mismatch = folder.mismatch(pixelSize);
        // Equal mismatches are skipped too, which keeps the earlier folder and saves looking into
        // one that cannot win.
        if (best && mismatch >= bestMismatch) {
            continue;
        }
        for (const std::string& location : folder.locations) {
            if (auto file = fileIn(location, fileNames)) {
                best = std::move(file);
                bestMismatch = mismatch;
                break;
            }
        }
        // Nothing can beat a mismatch of 0, so the remaining folders need no look.
        if (best && bestMismatch == 0) {
            break;
        }
    }
    // A file of the theme itself wins over its parents whatever its size: a 16 pixel icon here is
    // taken before an exact 48 in an inherited theme.
    if (best) {
        return best;
    }
    // A copy, so the loop does not depend on the cache entry while the recursion works on the same
    // cache.
    const std::vector<std::string> parents = found->parents;
    for (const std::string& parent : parents) {
        if (auto file = findInTheme(parent, fileNames, pixelSize, visited)) {
            return file;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> IconThemeLookup::fileIn(const std::string& location, const FileNames& fileNames)
{
    const auto& names = listing(location);
    for (const std::string& fileName : fileNames) {
        // The cached listing spares a stat for names that are not there. The stat is still needed,
        // as the listing may be older than a removal and also holds the names of subfolders.
        if (names.contains(fileName) && isRegularFile(location + fileName)) {
            return location + fileName;
        }
    }
    return std::nullopt;
}

const std::optional<IconThemeLookup::Theme>& IconThemeLookup::theme(const std::string& name)
{
    // A theme without an index is cached as well, as an empty optional, so its absence is not
    // looked up again until the entry expires.
    return cached(themes_, name, [this, &name] { return readTheme(name); });
}

// The theme's index from the first base folder that has one: its folders
// with their sizes, and the themes it inherits.
std::optional<IconThemeLookup::Theme> IconThemeLookup::readTheme(const std::string& name) const
{
    for (const auto& base : places_.themeFolders) {
        const auto index = DesktopKeyFile::read(base / name / "index.theme");
        if (!index) {
            continue;
        }
        Theme theme;
        std::vector<std::string> paths = commaList(*index, themeGroup, "Directories");
        // Scaled folders go after the plain ones, so on an equal mismatch the plain folder wins.
        for (std::string& scaled : commaList(*index, themeGroup, "ScaledDirectories")) {
            paths.push_back(std::move(scaled));
        }
        for (const std::string& path : paths) {
            if (!isFolderWithinTheme(path)) {
                continue;
            }
            if (auto folder = folderOf(*index, name, path)) {
                theme.folders.push_back(std::move(*folder));
            }
        }
        theme.parents = commaList(*index, themeGroup, "Inherits");
        return theme;
    }
    return std::nullopt;
}

// A folder of the index, unless its group or its size is missing.
std::optional<IconThemeLookup::Folder> IconThemeLookup::folderOf(const DesktopKeyFile& index,
                                                                 const std::string& themeName,
                                                                 const std::string& path) const
{
    const auto size = integerValue(index, path, "Size");
    if (!size) {
        return std::nullopt;
    }
    // A type that is missing or not recognised is treated as a threshold. With Size 48 as the only
    // key, the folder fits 46 to 50 pixels.
    const std::string type = index.stringValue(path, "Type").value_or("Threshold");
    Folder folder{
        .type = type == "Fixed"      ? Folder::Type::fixed
            : type == "Scalable" ? Folder::Type::scalable
                                 : Folder::Type::threshold,
        .size = *size,
        .minSize = integerValue(index, path, "MinSize").value_or(*size),
        .maxSize = integerValue(index, path, "MaxSize").value_or(*size),
        .threshold = integerValue(index, path, "Threshold").value_or(2),
        .scale = integerValue(index, path, "Scale").value_or(1),
    };
    // Takes in each base folder, not just the one whose index was read, so files of one theme may
    // be spread over several of them. Their order decides which copy fileIn finds first.
    for (const auto& base : places_.themeFolders) {
        folder.locations.push_back(withSlash(base / themeName / path));
    }
    return folder;
}

const std::unordered_set<std::string>& IconThemeLookup::listing(const std::string& location)
{
    return cached(listings_, location, [&location] {
        std::unordered_set<std::string> names;
        std::error_code error;
        // The error code overloads keep a missing or unreadable folder from throwing: it gives an
        // empty listing, and that is cached like another.
        for (auto entry = std::filesystem::directory_iterator(location, error);
             !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            names.insert(entry->path().filename().string());
        }
        return names;
    });
}

// Returns the entry for key, calling read only if there is none or it has expired. A hit does not
// renew readAt, so an entry in constant use is still read again after the lifetime. The returned
// reference survives later insertions, since an unordered_map does not move its elements, but a
// refresh replaces the value behind it.
template <typename T, typename Read>
const T& IconThemeLookup::cached(std::unordered_map<std::string, Cached<T>>& cache, const std::string& key, Read read)
{
    auto entry = cache.find(key);
    if (entry == cache.end()) {
        entry = cache.emplace(key, Cached<T>{read(), now_}).first;
    } else if (now_ - entry->second.readAt > cacheLifetime_) {
        entry->second = Cached<T>{read(), now_};
    }
    return entry->second.value;
}

} // namespace corvella
