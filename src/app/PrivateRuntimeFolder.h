#pragma once

#include <filesystem>

namespace corvella {

// Qt looks up the runtime folder as its application object starts; when the
// environment names none, it warns on standard error and makes one of its
// own in the shared temporary folder. For a run that needs no real runtime
// folder (the preview), this names a private one instead: made in the
// temporary folder with a unique name (mode 0700) and set as
// XDG_RUNTIME_DIR for the life of the object, then removed. It does nothing
// when the environment already names one.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();

    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    // Empty when none was made.
    std::filesystem::path folder_;
};

} // namespace corvella
