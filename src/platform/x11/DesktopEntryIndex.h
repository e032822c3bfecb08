#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/x11/DesktopApplications.h"
#include "platform/x11/DesktopEntry.h"

// The installed applications: every usable desktop entry of the applications
// folders, by desktop-file id, with the lookups the identity rules need. Built
// on first use and again only after something changed in those folders.

namespace corvella::x11 {

class FolderWatch;

// One immutable state of the index; lookups never touch the disk.
class DesktopEntrySnapshot {
public:
    explicit DesktopEntrySnapshot(std::vector<DesktopEntry> entries);

    const DesktopEntry* entry(std::string_view id) const;
    // The entry whose application has this identifier (ApplicationIdentityTable);
    // where several have it, a displayed one before a NoDisplay one, then the
    // smallest id.
    const DesktopEntry* entryForBundleIdentifier(std::string_view bundleIdentifier) const;
    // The entry a window belongs to: its application id as an entry id (exactly,
    // then ignoring case), else its WM_CLASS class then instance as a
    // StartupWMClass (exactly), else as an entry id ignoring case.
    const DesktopEntry* matchWindow(const WindowIdentityHints& hints) const;

private:
    using IdMap = std::map<std::string, std::string, std::less<>>;

    const DesktopEntry* lookUp(const IdMap& map, std::string_view key) const;

    std::map<std::string, DesktopEntry, std::less<>> byId_;
    IdMap idByLowerCaseId_;
    IdMap idByStartupWMClass_;
    IdMap idByBundleIdentifier_;
};

class DesktopEntryIndex {
public:
    // The folders in order of precedence: the first file with a given id
    // decides it, even when that file is hidden or unusable. searchPath is
    // where TryExec programs are looked for.
    DesktopEntryIndex(std::vector<std::filesystem::path> applicationFolders, std::string searchPath);
    ~DesktopEntryIndex();
    DesktopEntryIndex(const DesktopEntryIndex&) = delete;
    DesktopEntryIndex& operator=(const DesktopEntryIndex&) = delete;

    // The current state; rebuilt first when the folders changed since the last
    // build. The same object comes back while nothing changes. Any thread.
    std::shared_ptr<const DesktopEntrySnapshot> snapshot();

    // The desktop-file id a file has when it lies in one of the folders; its
    // file name's id otherwise.
    std::optional<std::string> idOfFile(const std::filesystem::path& file) const;

    const std::string& searchPath() const { return searchPath_; }

private:
    std::vector<DesktopEntry> scan() const;

    const std::vector<std::filesystem::path> folders_;
    const std::string searchPath_;
    std::mutex mutex_;
    std::unique_ptr<FolderWatch> watch_;
    std::shared_ptr<const DesktopEntrySnapshot> current_;
};

} // namespace corvella::x11
