#include "platform/x11/XdgDesktopApplications.h"

#include "platform/x11/ApplicationIdentityTable.h"
#include "platform/x11/DesktopCommand.h"
#include "platform/x11/DetachedSpawn.h"
#include "platform/x11/ExecutableSearch.h"
#include "platform/x11/UrlHandlers.h"

namespace corvella::x11 {

namespace {

constexpr std::string_view terminalIconName = "utilities-terminal";
// Where programs are looked for when PATH is unset.
constexpr std::string_view defaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

InstalledApplication installedFromEntry(const DesktopEntry& entry)
{
    return {entry.path, ApplicationIdentityTable::identityOfEntry(entry).name, entry.icon};
}

} // namespace

XdgDesktopApplications::XdgDesktopApplications(const XdgFolders& folders, std::string searchPath,
                                               CommandLineSource ownCommandLine)
    : index_(folders.applicationFolders(), std::move(searchPath))
    , mimeappsFiles_(folders.mimeappsFiles())
    , ownCommandLine_(std::move(ownCommandLine))
{
}

ApplicationIdentity XdgDesktopApplications::identify(const WindowIdentityHints& hints)
{
    const auto snapshot = index_.snapshot();
    return ApplicationIdentityTable::identityOfWindow(hints, snapshot->matchWindow(hints));
}

std::optional<InstalledApplication> XdgDesktopApplications::installedApplication(std::string_view bundleIdentifier)
{
    // When no terminal emulator is on the search path, control leaves this block and the index is
    // still asked, so an entry with this identifier can answer instead.
    if (bundleIdentifier == ApplicationIdentityTable::terminalBundleIdentifier) {
        if (auto program = terminalEmulator()) {
            return InstalledApplication{std::move(*program), std::string(ApplicationIdentityTable::terminalName),
                                        std::string(terminalIconName)};
        }
    }
    // Keep the snapshot in a local for as long as entry is used, because the pointer is obtained
    // from it.
    const auto snapshot = index_.snapshot();
    if (const auto* entry = snapshot->entryForBundleIdentifier(bundleIdentifier)) {
        return installedFromEntry(*entry);
    }
    return std::nullopt;
}

std::optional<ApplicationDescription> XdgDesktopApplications::describeApplication(std::string_view path)
{
    auto id = index_.idOfFile(path);
    if (!id) {
        return std::nullopt;
    }
    const auto entry = readApplicationEntry(path, std::move(*id), index_.searchPath());
    if (!entry) {
        return std::nullopt;
    }
    auto identity = ApplicationIdentityTable::identityOfEntry(*entry);
    return ApplicationDescription{std::move(identity.bundleIdentifier), std::move(identity.name)};
}

bool XdgDesktopApplications::launchApplication(std::string_view bundleIdentifier)
{
    if (bundleIdentifier == ApplicationIdentityTable::terminalBundleIdentifier) {
        if (const auto program = terminalEmulator()) {
            // The resolved path is passed twice: as the program to run and as the first element of
            // its argument list.
            return spawnDetached(*program, {*program});
        }
    }
    const auto snapshot = index_.snapshot();
    const auto* entry = snapshot->entryForBundleIdentifier(bundleIdentifier);
    return entry != nullptr && launchEntry(*entry, std::nullopt);
}

bool XdgDesktopApplications::openURL(std::string_view url)
{
    const auto mimeType = UrlHandlers::handlerMimeType(url);
    if (!mimeType) {
        return false;
    }
    const auto snapshot = index_.snapshot();
    // Candidates are tried in the order given. One that is not in the index, has an exec line that
    // cannot be split, takes no URL or fails to launch is passed over, and the first successful
    // launch ends the search.
    for (const auto& id : UrlHandlers::candidates(mimeappsFiles_, *mimeType)) {
        const auto* entry = snapshot->entry(id);
        if (entry == nullptr) {
            continue;
        }
        const auto arguments = DesktopCommand::split(entry->exec);
        if (arguments && DesktopCommand::acceptsUrl(*arguments) && launchEntry(*entry, std::string(url))) {
            return true;
        }
    }
    return false;
}

bool XdgDesktopApplications::startNewInstance()
{
    const auto commandLine = ownCommandLine_();
    return commandLine && spawnDetached(commandLine->executable, commandLine->arguments);
}

std::optional<std::string> XdgDesktopApplications::terminalEmulator() const
{
    return findExecutable(ApplicationIdentityTable::terminalEmulatorProgram, index_.searchPath());
}

bool XdgDesktopApplications::launchEntry(const DesktopEntry& entry, const std::optional<std::string>& url) const
{
    const auto arguments = DesktopCommand::split(entry.exec);
    if (!arguments) {
        return false;
    }
    const auto expanded = DesktopCommand::expand(*arguments, {url, entry.icon, entry.name, entry.path});
    if (expanded.empty()) {
        return false;
    }
    // Only the first word is resolved on the search path; the argument list keeps that word as the
    // entry wrote it.
    const auto program = findExecutable(expanded.front(), index_.searchPath());
    return program && spawnDetached(*program, expanded);
}

std::unique_ptr<DesktopApplications> makeDesktopApplications()
{
    const auto folders = XdgFolders::fromEnvironment(processEnvironmentVariable);
    const auto path = processEnvironmentVariable("PATH");
    // The default applies only when PATH is unset; a PATH set to an empty string is passed on as
    // it is.
    return std::make_unique<XdgDesktopApplications>(folders, path.value_or(std::string(defaultSearchPath)),
                                                    ownCommandLine);
}

} // namespace corvella::x11
