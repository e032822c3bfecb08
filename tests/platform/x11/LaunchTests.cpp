/*
 * Launches programs through XdgDesktopApplications and spawnDetached and checks what reached them.
 * A test writes desktop entries into a temporary folder, builds an application list over that
 * folder, and starts the recorder, which reports its arguments, descriptors and session in a
 * record file. The launched program is not a child of the test, so the record file is the only
 * sign that it ran. The environment variable naming that file therefore has to be set before a
 * launch.
 */
#include "platform/x11/XdgDesktopApplications.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TemporaryFolder.h"
#include "platform/x11/DetachedSpawn.h"

namespace corvella::x11 {
namespace {

// What the launch recorder wrote about how it was started.
struct LaunchRecord {
    std::vector<std::string> arguments;  // argv, argv[0] included
    std::map<std::string, std::string> facts;
};

class LaunchTest : public ::testing::Test {
protected:
    // The path goes into our own environment, and the recorder sees it only because a launch
    // passes the environment on. The descriptor is opened without O_CLOEXEC, so it survives an
    // exec unless the launcher closes it.
    LaunchTest()
    {
        ::setenv("CORVELLA_LAUNCH_RECORD", recordPath().c_str(), 1);
        // A descriptor that a careless launcher would pass on.
        leakCandidate = ::open("/dev/null", O_RDONLY);
    }

    ~LaunchTest() override
    {
        ::close(leakCandidate);
        ::unsetenv("CORVELLA_LAUNCH_RECORD");
    }

    std::filesystem::path recordPath() const { return root.path() / "record"; }
    std::filesystem::path applicationsFolder() const { return root.path() / "data/applications"; }
    std::filesystem::path bin() const { return root.path() / "bin"; }

    // The Exec text goes into the file as it is, so the caller does the quoting and escaping that
    // a desktop entry needs. The id is given without its ".desktop" suffix.
    void writeEntry(const std::string& id, const std::string& exec)
    {
        testing::writeFile(applicationsFolder() / (id + ".desktop"),
                           "[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + exec + "\n");
    }

    // Only bin() is handed over as the search path, so a bare program name is found only if a test
    // put it there. The default source has no command line to offer, which makes startNewInstance
    // fail.
    XdgDesktopApplications makeApplications(XdgDesktopApplications::CommandLineSource ownCommandLine = [] {
        return std::nullopt;
    })
    {
        XdgFolders folders;
        folders.dataHome = root.path() / "data";
        folders.configHome = root.path() / "config";
        folders.configDirs = {root.path() / "etc-xdg"};
        return XdgDesktopApplications(folders, bin().string(), std::move(ownCommandLine));
    }

    // Waits for the recorder, which runs detached from us.
    std::optional<LaunchRecord> waitForRecord() const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Existence is enough to wait for: the recorder renames a finished file into place, so a
        // half-written record is never read.
        while (!std::filesystem::exists(recordPath())) {
            if (std::chrono::steady_clock::now() > deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        LaunchRecord record;
        std::istringstream lines(testing::readFile(recordPath()));
        for (std::string line; std::getline(lines, line);) {
            // Splits at the first '=', so a value may hold more of them: "arg=--a=b" gives the key
            // "arg" and the value "--a=b". An argument with a line break would be torn into two
            // lines.
            const auto equals = line.find('=');
            const auto key = line.substr(0, equals);
            const auto value = line.substr(equals + 1);
            if (key == "arg") {
                record.arguments.push_back(value);
            } else {
                record.facts[key] = value;
            }
        }
        return record;
    }

    // With WNOHANG, waitpid answers 0 for a child still running and a process id for one that has
    // ended unreaped. Only -1 with ECHILD means that there is neither.
    static void expectNoChildLeft()
    {
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }

    testing::TemporaryFolder root;
    int leakCandidate = -1;
    const std::string recorder = CORVELLA_LAUNCH_RECORDER;
};

TEST_F(LaunchTest, LaunchesAnEntryDetachedWithoutAShellOrInheritedDescriptors)
{
    const auto marker = root.path() / "shell-ran";
    // The literal puts two backslashes before the dollar sign into the file. Reading the entry's
    // string value makes them one, and the quoting rules of Exec then turn backslash-dollar into a
    // plain dollar. Single quotes are no quoting there and stay in the argument; %u and %F vanish
    // because nothing is being opened.
    writeEntry("org.example.Recorder",
               "\"" + recorder + "\" \"semi;colon\" \"\\\\$(touch " + marker.string() + ")\" 'single' %u %F");
    auto applications = makeApplications();

    ASSERT_TRUE(applications.launchApplication("org.example.Recorder"));
    expectNoChildLeft();
    const auto record = waitForRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->arguments,
              (std::vector<std::string>{recorder, "semi;colon", "$(touch " + marker.string() + ")", "'single'"}));
    // A shell would have run the touch before starting the recorder, so once the record exists
    // this check is not too early.
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(record->facts.at("fd0"), "/dev/null");
    EXPECT_EQ(record->facts.at("fd1"), "/dev/null");
    EXPECT_EQ(record->facts.at("fd2"), "/dev/null");
    // Lists descriptors above 2; a leaked leakCandidate would show up here by its number.
    EXPECT_EQ(record->facts.at("others"), "");
    EXPECT_NE(record->facts.at("session"), std::to_string(::getsid(0)));
}

TEST_F(LaunchTest, FindsABareProgramNameOnTheSearchPath)
{
    std::filesystem::create_directories(bin());
    std::filesystem::create_symlink(recorder, bin() / "recorder");
    writeEntry("bare", "recorder --bare");
    auto applications = makeApplications();

    ASSERT_TRUE(applications.launchApplication("bare"));
    const auto record = waitForRecord();
    ASSERT_TRUE(record);
    // argv[0] is the name as the entry spells it, not the path found for it.
    EXPECT_EQ(record->arguments, (std::vector<std::string>{"recorder", "--bare"}));
}

TEST_F(LaunchTest, ReportsAProgramThatCannotRun)
{
    testing::writeFile(bin() / "plain-file", "not executable");
    // This file may be executed, but the exec itself fails. execvp would fall back to /bin/sh for
    // such a file and make the launch look successful.
    testing::writeExecutable(bin() / "not-a-program", "no interpreter line, no machine code");
    writeEntry("absent-path", "/nonexistent/program");
    writeEntry("absent-name", "no-such-program-anywhere");
    writeEntry("not-executable", "plain-file");
    writeEntry("unrunnable", "not-a-program");
    // The opening quote is never closed.
    writeEntry("unterminated", "\"" + recorder + " --open");
    auto applications = makeApplications();

    for (const char* id : {"absent-path", "absent-name", "not-executable", "unrunnable", "unterminated",
                           "not-installed"}) {
        EXPECT_FALSE(applications.launchApplication(id)) << id;
    }
    // Failed launches must not leave a process behind either.
    expectNoChildLeft();
    EXPECT_FALSE(spawnDetached(recorder, {}));
}

TEST_F(LaunchTest, OpensAUrlWithTheFirstInstalledHandlerAsOneArgument)
{
    writeEntry("no-url", "\"" + recorder + "\" --no-url-code");
    writeEntry("browser", "\"" + recorder + "\" --new-tab %u");
    // The first handler has no entry and the second has no place for a URL in its Exec line, so
    // the third is the one to run.
    testing::writeFile(root.path() / "config/mimeapps.list",
                       "[Default Applications]\nx-scheme-handler/https=not-installed.desktop;no-url.desktop;"
                       "browser.desktop;\n");
    auto applications = makeApplications();
    // The upper-case scheme still has to find the https handler. The spaces, quotes, $(...) and
    // the URL's own %u and %% must arrive untouched, which fails if field codes are expanded
    // twice.
    const std::string url = R"(HTTPS://example.com/a b?q="x"&r='y'&s=$(touch pwned);t=%u%%)";

    ASSERT_TRUE(applications.openURL(url));
    const auto record = waitForRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->arguments, (std::vector<std::string>{recorder, "--new-tab", url}));
}

TEST_F(LaunchTest, OpensNothingForOtherSchemesOrWithoutAHandler)
{
    writeEntry("browser", "\"" + recorder + "\" %U");
    // Handlers are named for the refused schemes too, so a refusal comes from the scheme and not
    // from a missing handler.
    testing::writeFile(root.path() / "config/mimeapps.list",
                       "[Default Applications]\nx-scheme-handler/https=browser.desktop\n"
                       "x-scheme-handler/x-apple.systempreferences=browser.desktop\n"
                       "x-scheme-handler/file=browser.desktop\n");
    auto applications = makeApplications();

    EXPECT_FALSE(applications.openURL("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
    EXPECT_FALSE(applications.openURL("file:///etc/passwd"));
    EXPECT_FALSE(applications.openURL("http://example.com"));  // no http handler is named
    EXPECT_FALSE(std::filesystem::exists(recordPath()));
}

TEST_F(LaunchTest, StartsANewInstanceWithOurOwnCommandLine)
{
    auto applications = makeApplications([this] {
        // The executable and argv[0] differ on purpose: the recorder runs, but has to see
        // "corvella" as its name.
        return std::optional(CommandLine{recorder, {"corvella", "--option", "two words"}});
    });
    ASSERT_TRUE(applications.startNewInstance());
    expectNoChildLeft();
    const auto record = waitForRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->arguments, (std::vector<std::string>{"corvella", "--option", "two words"}));

    auto withoutSelf = makeApplications();
    EXPECT_FALSE(withoutSelf.startNewInstance());
}

TEST(OwnProcessTest, ReadsOurExecutableAndArguments)
{
    const auto commandLine = ownCommandLine();
    ASSERT_TRUE(commandLine);
    EXPECT_EQ(commandLine->executable, std::filesystem::read_symlink("/proc/self/exe").string());
    ASSERT_FALSE(commandLine->arguments.empty());
    // Only the file names are compared, because argv[0] may be a relative path while
    // /proc/self/exe gives an absolute one.
    EXPECT_EQ(std::filesystem::path(commandLine->arguments.front()).filename(),
              std::filesystem::path(commandLine->executable).filename());
}

} // namespace
} // namespace corvella::x11
