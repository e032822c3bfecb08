#include "platform/x11/XdgAutostartLoginItems.h"

#include <string_view>
#include <system_error>

#include "platform/ApplicationIdentifier.h"
#include "platform/FileReplacement.h"
#include "platform/x11/DesktopCommand.h"
#include "platform/DesktopKeyFile.h"
#include "platform/x11/OwnProcess.h"
#include "platform/x11/XdgFolders.h"

namespace corvella::x11 {

namespace {

constexpr std::string_view shownName = "Corvella";

LoginItemResult failure(std::string message)
{
    return {false, std::move(message)};
}

} // namespace

XdgAutostartLoginItems::XdgAutostartLoginItems(std::filesystem::path autostartFolder, std::string applicationIdentifier,
                                               std::string applicationName, std::optional<std::string> executablePath)
    : autostartFolder_(std::move(autostartFolder))
    , applicationIdentifier_(std::move(applicationIdentifier))
    , applicationName_(std::move(applicationName))
    , executablePath_(std::move(executablePath))
{
}

LoginItemStatus XdgAutostartLoginItems::status()
{
    if (!executablePath_) {
        return LoginItemStatus::notFound;
    }
    if (autostartFolder_.empty()) {
        return LoginItemStatus::notRegistered;
    }
    const auto file = DesktopKeyFile::read(entryPath());
    if (!file || file->booleanValue("Desktop Entry", "Hidden") || !startsOurExecutable(*file)) {
        return LoginItemStatus::notRegistered;
    }
    return LoginItemStatus::enabled;
}

// An entry another copy of the program wrote (the build tree's, before an
// install) starts that copy, not this one: it is not this program's login
// item, and registering replaces it with one that starts this executable.
bool XdgAutostartLoginItems::startsOurExecutable(const DesktopKeyFile& entry) const
{
    const auto exec = entry.stringValue("Desktop Entry", "Exec");
    const auto arguments = exec ? DesktopCommand::split(*exec) : std::nullopt;
    if (!arguments) {
        return false;
    }
    const std::vector<std::string> command = DesktopCommand::expand(*arguments, {});
    return !command.empty() && command.front() == *executablePath_;
}

LoginItemResult XdgAutostartLoginItems::registerItem()
{
    if (!executablePath_) {
        return failure("The application's executable could not be found, so it cannot start at login.");
    }
    if (autostartFolder_.empty()) {
        return failure("The autostart folder is unknown: neither XDG_CONFIG_HOME nor HOME is set.");
    }
    std::error_code error;
    // A folder that already exists is not an error, so registering again passes through here.
    std::filesystem::create_directories(autostartFolder_, error);
    if (error) {
        return failure("Could not create the autostart folder " + autostartFolder_.string() + ": " + error.message());
    }
    // A value here is the reason for a failure; none means success. An existing entry is replaced
    // whole, so a Hidden=true in it goes away as well.
    if (const auto reason = FileReplacement::replace(entryPath(), entryText(), 0644)) {
        return failure("Could not write the autostart entry " + entryPath().string() + ": " + *reason);
    }
    return {true, {}};
}

LoginItemResult XdgAutostartLoginItems::unregisterItem()
{
    // registerItem refuses to write without a folder, so there is nothing to remove and this
    // counts as success.
    if (autostartFolder_.empty()) {
        return {true, {}};
    }
    std::error_code error;
    // A file that is already missing sets no error, so unregistering twice succeeds.
    std::filesystem::remove(entryPath(), error);
    if (error) {
        return failure("Could not remove the autostart entry " + entryPath().string() + ": " + error.message());
    }
    return {true, {}};
}

std::filesystem::path XdgAutostartLoginItems::entryPath() const
{
    return autostartFolder_ / (applicationIdentifier_ + ".desktop");
}

std::string XdgAutostartLoginItems::entryText() const
{
    // The executable must be known, which registerItem checks first. Its path is quoted as a
    // command argument and then escaped as a string value; a reader undoes the two in reverse, so
    // their order matters.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + escapeStringValue(applicationName_) + "\n"
           "Exec=" + escapeStringValue(DesktopCommand::quoteArgument(*executablePath_)) + "\n";
}

std::unique_ptr<LoginItems> makeXdgAutostartLoginItems()
{
    // The environment is read once, here; a later change to it does not move the entry of an
    // object already made.
    const auto folders = XdgFolders::fromEnvironment(processEnvironmentVariable);
    return std::make_unique<XdgAutostartLoginItems>(folders.autostartFolder(), std::string(applicationIdentifier),
                                                    std::string(shownName), ownExecutablePath());
}

} // namespace corvella::x11
