#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/DesktopKeyFile.h"
#include "platform/LoginItems.h"

// The login item as an XDG autostart entry: <autostart folder>/<identifier>.desktop
// starting our executable. Main thread only.

namespace corvella::x11 {

class XdgAutostartLoginItems final : public LoginItems {
public:
    // executablePath is none when our executable cannot be resolved; an empty
    // autostartFolder means the configuration folder is unknown.
    XdgAutostartLoginItems(std::filesystem::path autostartFolder, std::string applicationIdentifier,
                           std::string applicationName, std::optional<std::string> executablePath);

    // Enabled when the entry exists, is not Hidden=true and starts our
    // executable (the one running); notFound when our executable is unknown.
    LoginItemStatus status() override;
    // Writes the entry atomically (a temporary file renamed over it).
    LoginItemResult registerItem() override;
    LoginItemResult unregisterItem() override;

    std::filesystem::path entryPath() const;

private:
    std::string entryText() const;
    bool startsOurExecutable(const DesktopKeyFile& entry) const;

    const std::filesystem::path autostartFolder_;
    const std::string applicationIdentifier_;
    const std::string applicationName_;
    const std::optional<std::string> executablePath_;
};

// Our identifier and executable, in $XDG_CONFIG_HOME/autostart (~/.config by default).
std::unique_ptr<LoginItems> makeXdgAutostartLoginItems();

} // namespace corvella::x11
