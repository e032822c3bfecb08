#include "platform/x11/XdgAutostartLoginItems.h"

#include <cerrno>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ApplicationIdentifier.h"
#include "platform/x11/DesktopCommand.h"
#include "platform/x11/DesktopKeyFile.h"
#include "platform/x11/OwnProcess.h"
#include "platform/x11/XdgFolders.h"

namespace corvella::x11 {

namespace {

constexpr std::string_view shownName = "Corvella";

std::string errnoText()
{
    return std::error_code(errno, std::generic_category()).message();
}

bool writeAll(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        const auto written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The reason of the last failed call, after removing the temporary file.
std::string abandon(const std::string& temporary)
{
    const auto reason = errnoText();
    ::unlink(temporary.c_str());
    return reason;
}

// Writes a temporary file beside the target and renames it over the target,
// so readers see the old entry or the new one, never a part. Returns the
// reason on failure; the temporary file never stays behind.
std::optional<std::string> replaceFile(const std::filesystem::path& target, std::string_view text)
{
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return errnoText();
    }
    if (::fchmod(descriptor, 0644) != 0 || !writeAll(descriptor, text) || ::fsync(descriptor) != 0) {
        auto reason = abandon(temporary);
        ::close(descriptor);
        return reason;
    }
    if (::close(descriptor) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        return abandon(temporary);
    }
    return std::nullopt;
}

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
    if (!file || file->booleanValue("Desktop Entry", "Hidden")) {
        return LoginItemStatus::notRegistered;
    }
    return LoginItemStatus::enabled;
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
    std::filesystem::create_directories(autostartFolder_, error);
    if (error) {
        return failure("Could not create the autostart folder " + autostartFolder_.string() + ": " + error.message());
    }
    if (const auto reason = replaceFile(entryPath(), entryText())) {
        return failure("Could not write the autostart entry " + entryPath().string() + ": " + *reason);
    }
    return {true, {}};
}

LoginItemResult XdgAutostartLoginItems::unregisterItem()
{
    if (autostartFolder_.empty()) {
        return {true, {}};
    }
    std::error_code error;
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
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + escapeStringValue(applicationName_) + "\n"
           "Exec=" + escapeStringValue(DesktopCommand::quoteArgument(*executablePath_)) + "\n";
}

std::unique_ptr<LoginItems> makeXdgAutostartLoginItems()
{
    const auto folders = XdgFolders::fromEnvironment(processEnvironmentVariable);
    return std::make_unique<XdgAutostartLoginItems>(folders.autostartFolder(), std::string(applicationIdentifier),
                                                    std::string(shownName), ownExecutablePath());
}

} // namespace corvella::x11
