/*
 * Follows folder trees through one non-blocking inotify descriptor. The constructor sets the
 * watches, and add() records under each watch descriptor what counts there. changed() later reads
 * the queued events and puts each to isRelevant(), which looks the descriptor up in that record.
 */
#include "platform/x11/FolderWatch.h"

#include <array>
#include <cstring>
#include <system_error>

#include <sys/inotify.h>
#include <unistd.h>

namespace corvella::x11 {

namespace {

// One folder can be watched both as part of a tree and as the ancestor of a missing folder.
// inotify gives the same descriptor both times, and without IN_MASK_ADD the later mask would
// replace the earlier one.
constexpr std::uint32_t treeEvents = IN_CREATE | IN_DELETE | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO
                                     | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_MASK_ADD;
constexpr std::uint32_t creationEvents = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR | IN_MASK_ADD;

bool isDirectory(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

FolderWatch::FolderWatch(const std::vector<std::filesystem::path>& folders)
    : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (descriptor_ < 0) {
        return;
    }
    for (const auto& folder : folders) {
        if (isDirectory(folder)) {
            watchTree(folder);
        } else {
            watchForCreation(folder);
        }
    }
}

FolderWatch::~FolderWatch()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

bool FolderWatch::changed()
{
    if (descriptor_ < 0) {
        return false;
    }
    alignas(inotify_event) std::array<char, 8192> buffer{};
    for (;;) {
        const auto length = ::read(descriptor_, buffer.data(), buffer.size());
        // An empty queue ends up here as well, since a non-blocking read then fails instead of
        // waiting.
        if (length <= 0) {
            return false;
        }
        for (std::size_t offset = 0; offset < static_cast<std::size_t>(length);) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + offset, sizeof event);
            const char* name = buffer.data() + offset + sizeof event;
            // The name is padded with nulls and len counts the padding, so the string is built up
            // to the first null, while the offset below advances by the full len.
            const std::string childName = event.len > 0 ? std::string(name) : std::string();
            if (isRelevant(event.wd, event.mask, childName)) {
                return true;
            }
            offset += sizeof event + event.len;
        }
    }
}

void FolderWatch::watchTree(const std::filesystem::path& folder)
{
    // Watching starts before the walk, so that an entry created in this folder meanwhile still
    // raises an event.
    add(folder, treeEvents, {});
    std::error_code error;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, options, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error)) {
            add(it->path(), treeEvents, {});
        }
    }
}

void FolderWatch::watchForCreation(const std::filesystem::path& folder)
{
    auto child = folder;
    auto ancestor = folder.parent_path();
    // Climbs to the nearest existing folder, with `child` one level below it. For /a/b/c where
    // only /a exists, it ends with ancestor /a and child /a/b, so /a is watched for the name "b".
    // The root is its own parent, which ends the climb.
    while (!isDirectory(ancestor) && ancestor != ancestor.parent_path()) {
        child = ancestor;
        ancestor = ancestor.parent_path();
    }
    if (isDirectory(ancestor)) {
        add(ancestor, creationEvents, child.filename().string());
    }
}

void FolderWatch::add(const std::filesystem::path& folder, std::uint32_t mask, const std::string& child)
{
    const int watchDescriptor = ::inotify_add_watch(descriptor_, folder.c_str(), mask);
    if (watchDescriptor < 0) {
        return;
    }
    // Missing folders that share an ancestor share this entry, so their names add up; wholeFolder,
    // once set, outweighs them.
    auto& watched = watched_[watchDescriptor];
    if (child.empty()) {
        watched.wholeFolder = true;
    } else {
        watched.children.insert(child);
    }
}

// The mask is tested before the lookup because an overflow event carries the descriptor -1, which
// is not in the map.
bool FolderWatch::isRelevant(int watchDescriptor, std::uint32_t mask, const std::string& name) const
{
    // A lost queue or a removed watch leaves us blind to what followed.
    if ((mask & (IN_Q_OVERFLOW | IN_IGNORED)) != 0) {
        return true;
    }
    const auto watched = watched_.find(watchDescriptor);
    if (watched == watched_.end()) {
        return false;
    }
    return watched->second.wholeFolder || watched->second.children.contains(name);
}

} // namespace corvella::x11
