/*
 * Starts the real program as a child process in a private X session and judges it from outside: by
 * exit status, log text, the settings file and where windows stand. Tests that need a settled
 * program open their xterms first, start it, and wait until it observes them before sending a key,
 * a click or a signal. The tests of a missing display or window manager wait for an exit or a log
 * line instead.
 */
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "ProgramSession.h"
#include "app/UserDefaults.h"

namespace corvella::x11::testing {
namespace {

using ProgramLifecycle = ProgramSession;

TEST_F(ProgramLifecycle, SigtermEndsItCleanlyWithItsOwnSettingsWriteIntact)
{
    storeSettings(false);
    const auto xterms = openXterms(1);
    ChildProcess& program = startProgram();
    ASSERT_TRUE(waitUntilObserving(program, xterms));
    // The toggle hot key makes the program rewrite its settings file itself.
    ASSERT_TRUE(session->run({"xdotool", "key", "ctrl+alt+a"}));
    // storeSettings left false in the file, so reading true shows that the program's own write has
    // landed. Without this wait the signal could arrive before there is a write to keep intact.
    ASSERT_TRUE(waitUntil([&] { return UserDefaults(settingsFile()).boolean("AutomaticTiling") == true; }));

    program.sendSignal(SIGTERM);
    EXPECT_EQ(program.waitForExit(std::chrono::seconds(10)), 0);

    const UserDefaults stored(settingsFile());
    EXPECT_FALSE(stored.setAsideFile().has_value());
    EXPECT_EQ(stored.storedObject("AutomaticTiling"), SettingsValue(true));
    EXPECT_EQ(stored.storedObject("HasCompletedOnboarding"), SettingsValue(true));
    // The check above covers what this one UserDefaults object reports; the scan also finds a
    // damaged copy that some other reader left in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(settingsFile().parent_path())) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
    }
}

TEST_F(ProgramLifecycle, AFirstRunShowsTheWelcomeWindowWhoseStepsEndInTheFirstTile)
{
    // Still a first run: only the onboarding flag and the app choices count.
    UserDefaults(settingsFile()).set("AutomaticTiling", false);
    const auto xterms = openXterms(2);
    ChildProcess& program = startProgram();
    ASSERT_TRUE(waitUntilObserving(program, xterms));
    // The search serves twice: alone it tells whether the window shows, since xdotool fails when
    // nothing matches, and at the head of a chain it supplies the window that %1 names.
    const std::vector<std::string> findWindow{"xdotool", "search", "--onlyvisible", "--name", "Welcome to Corvella"};
    ASSERT_TRUE(waitUntil([&] { return session->run(findWindow); }));

    // The footer's right-hand button, in the window's own coordinates:
    // "Get Started", then "Continue" (trusted), then "Tile My Windows & Start".
    std::vector<std::string> clicks = findWindow;
    // All three clicks go into one xdotool command at the same spot. The sleep after each gives
    // the window time to put the next step's button there.
    for (int step = 0; step < 3; ++step) {
        clicks.insert(clicks.end(), {"mousemove", "--window", "%1", "440", "401", "click", "1", "sleep", "0.5"});
    }
    ASSERT_TRUE(session->run(clicks));

    // The adaptive grid's two cells of 628 x 1008 on the whole screen, each
    // xterm short of its cell by what its character steps leave, centred again.
    const std::vector<Rect> twoSideBySide{{12, 10, 624, 1004}, {644, 10, 624, 1004}};
    EXPECT_TRUE(waitUntilAt(xterms, twoSideBySide)) << framesMismatch(xterms, twoSideBySide);
    EXPECT_TRUE(waitUntil([&] { return !session->run(findWindow); })) << "the window is still shown";
    // storeSettings, which sets this flag itself, was not called here, so the value comes from the
    // program.
    EXPECT_EQ(UserDefaults(settingsFile()).storedObject("HasCompletedOnboarding"), SettingsValue(true));
}

TEST_F(ProgramLifecycle, ASecondStartOnTheSameDisplayWaitsAndGivesUpWithStatusOne)
{
    storeSettings(false);
    const auto xterms = openXterms(1);
    ChildProcess& first = startProgram();
    ASSERT_TRUE(waitUntilObserving(first, xterms));

    ChildProcess& second = startProgram();

    // This start waits before it gives up, hence a longer limit than the 10 seconds other exits
    // get.
    EXPECT_EQ(second.waitForExit(std::chrono::seconds(30)), 1);
    const std::string said = output(second);
    // One newline, and that at the very end, means exactly one line: the count alone would let
    // text follow it, the ending alone would let lines precede it.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(said.ends_with('\n')) << said;
    EXPECT_TRUE(first.running());
}

TEST_F(ProgramLifecycle, WithoutAUsableDisplayItSaysWhyInOneLineAndExitsWithStatusOne)
{
    struct Case {
        // Arguments for env, placed before the program's path.
        std::vector<std::string> environment;
        std::string said;
    };
    const Case cases[] = {
        {{"-u", "DISPLAY"}, "corvella: no X display: DISPLAY is not set; "},
        {{"DISPLAY=no display"}, "corvella: DISPLAY is \"no display\", which names no X display; "},
        {{"DISPLAY=" + session->display() + ".7"}, "corvella: the X display \"" + session->display() + ".7\" has no such screen; "},
    };
    for (const Case& tried : cases) {
        ChildProcess& program = startProgram(tried.environment);
        EXPECT_EQ(program.waitForExit(std::chrono::seconds(10)), 1) << tried.said;
        const std::string said = output(program);
        EXPECT_TRUE(said.starts_with(tried.said)) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST_F(ProgramLifecycle, WithoutAWindowManagerItSaysSoAndKeepsRunning)
{
    session->stopWindowManager();
    storeSettings(false);
    ChildProcess& program = startProgram();

    // Waiting for a short fragment first lets a change elsewhere in the message fail below with
    // the text at hand, not as a timeout.
    ASSERT_TRUE(waitUntil([&] { return output(program).find("no EWMH window manager") != std::string::npos; }));
    EXPECT_NE(output(program).find("corvella: no EWMH window manager runs on this X display; "), std::string::npos);
    EXPECT_TRUE(program.running());
}

} // namespace
} // namespace corvella::x11::testing
