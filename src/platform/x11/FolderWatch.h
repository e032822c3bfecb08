#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// Tells, without blocking, whether anything changed in a set of folder trees
// since it was made (inotify). A folder that does not exist yet is watched
// for through its nearest existing ancestor, so that its creation counts too.
// Not thread-safe: its owner serialises the calls.

namespace corvella::x11 {

class FolderWatch {
public:
    explicit FolderWatch(const std::vector<std::filesystem::path>& folders);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Drains the pending notifications; true when one of them concerns the
    // watched trees (or some were lost). Without inotify it never reports a
    // change.
    bool changed();

private:
    struct Watched {
        bool wholeFolder = false;        // any change inside counts
        std::set<std::string> children;  // else only these names appearing
    };

    void watchTree(const std::filesystem::path& folder);
    void watchForCreation(const std::filesystem::path& folder);
    void add(const std::filesystem::path& folder, std::uint32_t mask, const std::string& child);
    bool isRelevant(int watchDescriptor, std::uint32_t mask, const std::string& name) const;

    int descriptor_ = -1;
    std::map<int, Watched> watched_;
};

} // namespace corvella::x11
