#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

// Replacing a file of ours as one step: the contents go into a temporary file
// beside the target ("<name>.XXXXXX"), reach the disk, and only then is the
// temporary file renamed over the target. Readers see the old contents or the
// new ones, never a part, and a write that fails (a full disk, a file-size
// limit) leaves the target as it was.

namespace corvella::FileReplacement {

// Writes `contents` to `target`. The new file gets `permissions`, or without
// them an existing target's own permissions, else those the umask leaves of
// 0666. An existing target that we may not write is refused, as a read-only
// file means to be left alone, and so is one that is not a regular file.
// Returns why it failed, if it did; the temporary file never stays behind.
std::optional<std::string> replace(const std::filesystem::path& target, std::string_view contents,
                                   std::optional<mode_t> permissions = std::nullopt);

// Removes the temporary files that replacements of `target` left behind when
// they were interrupted (the process killed mid-write), once they are older
// than `age`: a younger one may belong to a write still under way in another
// process.
void removeStaleTemporaries(const std::filesystem::path& target, std::chrono::seconds age);

} // namespace corvella::FileReplacement
