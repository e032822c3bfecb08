/*
 * Declares the implementation that works from one desktop entry index, a fixed list of
 * mimeapps.list files and a source for the program's own command line, all set up in the
 * constructor.
 */
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/x11/DesktopApplications.h"
#include "platform/x11/DesktopEntryIndex.h"
#include "platform/x11/OwnProcess.h"
#include "platform/x11/XdgFolders.h"

// DesktopApplications over the XDG desktop entries and mimeapps.list files.

namespace corvella::x11 {

class XdgDesktopApplications final : public DesktopApplications {
public:
    using CommandLineSource = std::function<std::optional<CommandLine>()>;

    // searchPath is where programs are looked for ($PATH); ownCommandLine
    // gives the program startNewInstance() runs.
    XdgDesktopApplications(const XdgFolders& folders, std::string searchPath, CommandLineSource ownCommandLine);

    ApplicationIdentity identify(const WindowIdentityHints& hints) override;
    std::optional<InstalledApplication> installedApplication(std::string_view bundleIdentifier) override;
    std::optional<ApplicationDescription> describeApplication(std::string_view path) override;
    bool launchApplication(std::string_view bundleIdentifier) override;
    bool openURL(std::string_view url) override;
    bool startNewInstance() override;

private:
    std::optional<std::string> terminalEmulator() const;
    // Returns false when the exec line cannot be split, expands to nothing or names a program that
    // is not found. The url is none for a plain launch.
    bool launchEntry(const DesktopEntry& entry, const std::optional<std::string>& url) const;

    DesktopEntryIndex index_;
    // Computed once from the folders given at construction, so later environment changes have no
    // effect here. The order decides which handlers openURL() tries first.
    const std::vector<std::filesystem::path> mimeappsFiles_;
    // Called anew on each startNewInstance(); returning none makes that call return false.
    const CommandLineSource ownCommandLine_;
};

} // namespace corvella::x11
