/*
 * Scans the application folders into an immutable snapshot of desktop entries and answers lookups
 * from it. scan() lets the first file with an id claim it, and the snapshot's constructor builds
 * secondary maps that hold only ids, which lookUp() resolves through byId_.
 * DesktopEntryIndex::snapshot() replaces the shared snapshot under the mutex, so a caller that
 * holds an older one can go on using it.
 */
#include "platform/x11/DesktopEntryIndex.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include "platform/x11/ApplicationIdentityTable.h"
#include "platform/x11/AsciiCase.h"
#include "platform/x11/FolderWatch.h"

namespace corvella::x11 {

namespace {

// The .desktop files of one folder tree with their ids, sorted by path so that
// two files with the same id ("a/b.desktop", "a-b.desktop") resolve the same
// way every time.
std::vector<std::pair<std::filesystem::path, std::string>> desktopFiles(const std::filesystem::path& folder)
{
    // An error from the iterator ends the walk but keeps the files found so far; a folder that
    // does not exist therefore gives an empty list.
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    std::error_code error;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, options, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // A separate error code, so that a file whose type cannot be read is skipped without
        // ending the walk.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        if (auto id = desktopFileId(it->path().lexically_relative(folder))) {
            files.emplace_back(it->path(), std::move(*id));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

DesktopEntrySnapshot::DesktopEntrySnapshot(std::vector<DesktopEntry> entries)
{
    for (auto& entry : entries) {
        // The key needs its own copy: moving entry.id out would leave the stored entry without its
        // id.
        auto id = entry.id;
        byId_.try_emplace(std::move(id), std::move(entry));
    }
    // Displayed entries first, each pass in id order: the first claim of a key wins.
    for (const bool displayed : {true, false}) {
        for (const auto& [id, entry] : byId_) {
            // The first pass has displayed true and skips NoDisplay entries; the second skips the
            // others. Since try_emplace keeps an existing key, a NoDisplay entry gets only keys
            // that no displayed entry claimed.
            if (entry.noDisplay == displayed) {
                continue;
            }
            idByLowerCaseId_.try_emplace(lowerAscii(id), id);
            if (entry.startupWMClass) {
                idByStartupWMClass_.try_emplace(*entry.startupWMClass, id);
            }
            idByBundleIdentifier_.try_emplace(ApplicationIdentityTable::identityOfEntry(entry).bundleIdentifier, id);
        }
    }
}

// The pointer leads into byId_, so it is valid only as long as the snapshot; callers must keep
// their shared_ptr while they use it.
const DesktopEntry* DesktopEntrySnapshot::entry(std::string_view id) const
{
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : &found->second;
}

const DesktopEntry* DesktopEntrySnapshot::entryForBundleIdentifier(std::string_view bundleIdentifier) const
{
    return lookUp(idByBundleIdentifier_, bundleIdentifier);
}

const DesktopEntry* DesktopEntrySnapshot::matchWindow(const WindowIdentityHints& hints) const
{
    if (hints.applicationId) {
        if (const auto* found = entry(*hints.applicationId)) {
            return found;
        }
        if (const auto* found = lookUp(idByLowerCaseId_, lowerAscii(*hints.applicationId))) {
            return found;
        }
    }
    // Both class names are tried as StartupWMClass before either is tried as an id, so a
    // StartupWMClass match on the instance beats an id match on the class.
    for (const auto* windowClass : {&hints.wmClassClass, &hints.wmClassInstance}) {
        if (*windowClass) {
            if (const auto* found = lookUp(idByStartupWMClass_, **windowClass)) {
                return found;
            }
        }
    }
    for (const auto* windowClass : {&hints.wmClassClass, &hints.wmClassInstance}) {
        if (*windowClass) {
            if (const auto* found = lookUp(idByLowerCaseId_, lowerAscii(**windowClass))) {
                return found;
            }
        }
    }
    return nullptr;
}

const DesktopEntry* DesktopEntrySnapshot::lookUp(const IdMap& map, std::string_view key) const
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : entry(found->second);
}

DesktopEntryIndex::DesktopEntryIndex(std::vector<std::filesystem::path> applicationFolders, std::string searchPath)
    : folders_(std::move(applicationFolders))
    , searchPath_(std::move(searchPath))
{
}

DesktopEntryIndex::~DesktopEntryIndex() = default;

std::shared_ptr<const DesktopEntrySnapshot> DesktopEntryIndex::snapshot()
{
    std::lock_guard lock(mutex_);
    // There is no watch before the first build; testing current_ first keeps the null pointer from
    // being used.
    if (!current_ || watch_->changed()) {
        // Watch before reading, so that a change during the scan shows next time.
        watch_ = std::make_unique<FolderWatch>(folders_);
        current_ = std::make_shared<const DesktopEntrySnapshot>(scan());
    }
    return current_;
}

std::optional<std::string> DesktopEntryIndex::idOfFile(const std::filesystem::path& file) const
{
    const auto normal = file.lexically_normal();
    for (const auto& folder : folders_) {
        const auto relative = normal.lexically_relative(folder.lexically_normal());
        // An empty result or a leading ".." means that the file lies outside this folder. Both
        // paths are normalised first, because lexically_relative compares them part by part
        // without looking at the disk.
        if (!relative.empty() && *relative.begin() != "..") {
            return desktopFileId(relative);
        }
    }
    return desktopFileId(normal.filename());
}

std::vector<DesktopEntry> DesktopEntryIndex::scan() const
{
    std::set<std::string, std::less<>> claimedIds;
    std::vector<DesktopEntry> entries;
    for (const auto& folder : folders_) {
        for (auto& [path, id] : desktopFiles(folder)) {
            // The id is claimed before the file is read. Claiming only after a successful read
            // would let a lower folder bring back an entry that a higher one hides.
            if (!claimedIds.insert(id).second) {
                continue;
            }
            if (auto entry = readApplicationEntry(path, std::move(id), searchPath_)) {
                entries.push_back(std::move(*entry));
            }
        }
    }
    return entries;
}

} // namespace corvella::x11
