/*
 * Carries out what the end-to-end tests share: preparing the X session and settings, starting the
 * program, and polling until it reaches a state. Each start is kept as a process paired with its
 * log, and that log is how the tests learn what the program has done, while window frames are read
 * from the X server through the session's probe. SetUp must have run before any other method, as
 * nearly all of them go through the session.
 */
#include "ProgramSession.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/UserDefaults.h"
#include "platform/ApplicationIdentifier.h"

namespace corvella::x11::testing {

namespace {

// An upper limit only: the waits return as soon as their condition holds.
constexpr auto programTimeout = std::chrono::seconds(30);

// Places and sizes (in character cells) that overlap and match no cell.
constexpr const char* xtermGeometries[] = {"80x24+30+40",  "60x20+420+90",  "90x28+150+380",
                                           "70x22+640+520", "75x25+300+700", "65x18+820+240"};

std::string describe(const Rect& rect)
{
    std::ostringstream text;
    text << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
    return text.str();
}

std::string describe(const std::vector<Rect>& rects)
{
    std::string text;
    for (const Rect& rect : rects) {
        text += (text.empty() ? "" : " ") + describe(rect);
    }
    return text;
}

} // namespace

// The variables change in the test process itself, for programs started later to inherit, so this
// must precede startProgram. Without the logging rule the line waitUntilObserving looks for would
// not be written. sessionOptions is virtual, and calling it here rather than in a constructor lets
// a derived fixture's override apply.
void ProgramSession::SetUp()
{
    session = std::make_unique<X11Session>(sessionOptions());
    // The program's own debug lines tell when its start is complete.
    const std::string logRules = std::string(applicationIdentifier) + ".*.debug=true";
    ::setenv("QT_LOGGING_RULES", logRules.c_str(), 1);
    ::unsetenv("QT_QPA_PLATFORM");
    ::unsetenv("CORVELLA_PLATFORM");
}

// Logs are printed while the list of runs still exists. The processes are then released before the
// session, so that no program outlives the display it uses.
void ProgramSession::TearDown()
{
    if (HasFailure()) {
        for (const Run& run : runs_) {
            std::cout << "--- output of the program (pid " << run.process->pid() << ")\n"
                      << readFile(run.log) << "---\n";
        }
    }
    runs_.clear();
    session.reset();
}

std::filesystem::path ProgramSession::settingsFile() const
{
    return session->configFolder() / std::string(applicationIdentifier) / "settings.json";
}

void ProgramSession::storeSettings(bool automaticTiling)
{
    UserDefaults defaults(settingsFile());
    defaults.set("AutomaticTiling", automaticTiling);
    defaults.set("HasCompletedOnboarding", true);
    // Throwing ends the test at once, whereas a failed assertion in a helper would only return to
    // the caller.
    if (!defaults.lastWriteError().empty()) {
        throw std::runtime_error("cannot store the settings: " + defaults.lastWriteError());
    }
}

ChildProcess& ProgramSession::startProgram(const std::vector<std::string>& environmentChanges)
{
    // The list only grows during a test, so names never repeat: the third start writes
    // program-3.log.
    const auto log = logFolder_.path() / ("program-" + std::to_string(runs_.size() + 1) + ".log");
    std::vector<std::string> command;
    if (!environmentChanges.empty()) {
        // For {"-u", "DISPLAY"} the command becomes env -u DISPLAY followed by the binary. As env
        // replaces itself with the program, the pid stays that of the program.
        command.push_back("env");
        command.insert(command.end(), environmentChanges.begin(), environmentChanges.end());
    }
    command.push_back(CORVELLA_BINARY);
    // The process lives on the heap, so references handed out earlier stay valid when the vector
    // grows.
    runs_.push_back({std::make_unique<ChildProcess>(command, ChildProcess::Options{.outputFile = log}), log});
    return *runs_.back().process;
}

// Finds the run by the address of its process, so it accepts only references that startProgram
// returned in this test.
const ProgramSession::Run& ProgramSession::runOf(const ChildProcess& program) const
{
    for (const Run& run : runs_) {
        if (run.process.get() == &program) {
            return run;
        }
    }
    throw std::logic_error("not a program of this session");
}

std::string ProgramSession::output(const ChildProcess& program) const { return readFile(runOf(program).log); }

bool ProgramSession::waitUntilObserving(const ChildProcess& program, const std::vector<OpenedWindow>& xterms)
{
    return waitUntil(
        [&] {
            const std::string text = output(program);
            for (const OpenedWindow& xterm : xterms) {
                // The newline is part of the search so that pid 123 is not found in a line about
                // pid 1234. An empty list of xterms succeeds at the first poll.
                if (text.find("Attached window observer for pid " + std::to_string(xterm.pid) + "\n") ==
                    std::string::npos) {
                    return false;
                }
            }
            return true;
        },
        programTimeout);
}

OpenedWindow ProgramSession::openXterm(int number)
{
    // Numbers count from 1 and wrap around the six geometries: 1 takes index 0, and 7 gives 6 % 6
    // = 0, the first one again.
    const std::size_t index = static_cast<std::size_t>(number - 1) % std::size(xtermGeometries);
    return session->openXterm("xterm " + std::to_string(number), xtermGeometries[index]);
}

std::vector<OpenedWindow> ProgramSession::openXterms(int count)
{
    std::vector<OpenedWindow> xterms;
    for (int number = 1; number <= count; ++number) {
        xterms.push_back(openXterm(number));
    }
    return xterms;
}

// Frames come back in the order of the windows passed in, read anew at each call.
std::vector<Rect> ProgramSession::frames(const std::vector<OpenedWindow>& xterms)
{
    std::vector<Rect> result;
    for (const OpenedWindow& xterm : xterms) {
        result.push_back(session->probe().frame(xterm.window));
    }
    return result;
}

std::string ProgramSession::framesMismatch(const std::vector<OpenedWindow>& xterms, const std::vector<Rect>& expected)
{
    std::vector<Rect> standing = frames(xterms);
    for (const Rect& frame : expected) {
        const auto held = std::find(standing.begin(), standing.end(), frame);
        if (held == standing.end()) {
            // Reads the frames again because the local list has already lost those that matched.
            return "no xterm stands at " + describe(frame) + "; they stand at " + describe(frames(xterms));
        }
        // Removing the match keeps one xterm from counting for two expected frames: with A
        // expected twice and windows at A and B, the second A is reported as missing.
        standing.erase(held);
    }
    if (!standing.empty()) {
        return "xterms stand apart at " + describe(standing);
    }
    return {};
}

// On a timeout this only returns false; callers ask framesMismatch for the reason, which looks at
// the windows afresh.
bool ProgramSession::waitUntilAt(const std::vector<OpenedWindow>& xterms, const std::vector<Rect>& expected)
{
    return waitUntil([&] { return framesMismatch(xterms, expected).empty(); }, programTimeout);
}

// Compares for exact equality, so a window one pixel off does not count; of several at the same
// frame, the first in the list wins.
std::optional<xcb_window_t> ProgramSession::xtermAt(const std::vector<OpenedWindow>& xterms, const Rect& frame)
{
    for (const OpenedWindow& xterm : xterms) {
        if (session->probe().frame(xterm.window) == frame) {
            return xterm.window;
        }
    }
    return std::nullopt;
}

} // namespace corvella::x11::testing
