/*
 * The constructor acts only when XDG_RUNTIME_DIR is unset or empty, and a non-empty folder_
 * records that it did, so the destructor undoes just what this object set up and leaves an
 * inherited folder alone.
 */
#include "app/PrivateRuntimeFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace corvella {

PrivateRuntimeFolder::PrivateRuntimeFolder()
{
    const char* named = std::getenv("XDG_RUNTIME_DIR");
    if (named != nullptr && *named != '\0') {
        return;
    }
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    std::string pattern = ((error ? std::filesystem::path("/tmp") : temporary) / "corvella-runtime-XXXXXX").string();
    // mkdtemp makes a new folder of ours, 0700, or nothing.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    folder_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder()
{
    if (folder_.empty()) {
        return;
    }
    ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    // The error_code overload reports failure without throwing; a folder that cannot be removed
    // stays behind.
    std::filesystem::remove_all(folder_, ignored);
}

} // namespace corvella
