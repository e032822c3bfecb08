// The program's memory under window churn: the real program in a private X
// session (Xvfb, openbox, trayer hosting its tray icon), automatic tiling on
// for every application and its dashboard panel open, while windows open and
// close in batches of 50, as a user's desktop sees them over a long day. Every
// 1,000 windows it prints the program's resident memory, and beside it how
// often the tray icon was redrawn and how often its image changed, counted in
// the program by TrayIconCounter.
//
// Usage: corvella_window_churn_bench [WINDOWS] [--xterms]
//   WINDOWS   how many windows to open and close (5000)
//   --xterms  xterms (a process each) in place of the test client's windows
//             (one process for them all)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ChildOutputLog.h"
#include "ChildProcess.h"
#include "TemporaryFolder.h"
#include "X11Session.h"
#include "app/UserDefaults.h"

namespace corvella::bench {
namespace {

using x11::testing::ChildProcess;
using x11::testing::OpenedWindow;
using x11::testing::X11Probe;
using x11::testing::X11Session;

constexpr int defaultWindowCount = 5000;
// Has to divide the report interval evenly, because rows are printed only at batch ends: 50 gives
// a row every 20 batches, whereas 30 would first meet a multiple of 1,000 at 3,000 windows.
constexpr int batchSize = 50;
constexpr int reportEvery = 1000;
// The program's passes over a batch are over once no window of it has moved
// for this long.
constexpr auto settledQuiet = std::chrono::milliseconds(300);
// Limits both the wait for an opened batch to come to rest and the wait for a closed one to leave
// the client list.
constexpr auto settleTimeout = std::chrono::seconds(10);
constexpr auto pollStep = std::chrono::milliseconds(50);
constexpr auto startTimeout = std::chrono::seconds(30);

struct Options {
    int windowCount = defaultWindowCount;
    bool xterms = false;
};

// Arguments may come in any order, and a later number replaces an earlier one. Anything else, a
// negative number included, ends in the usage message.
Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--xterms") {
            options.xterms = true;
        } else if (argument.find_first_not_of("0123456789") == std::string::npos && !argument.empty()) {
            // The test above lets only digits through, and an empty argument is refused separately
            // because it contains no wrong character. A number too large for an int makes stoi
            // throw, which main reports like other failures.
            options.windowCount = std::stoi(argument);
        } else {
            throw std::runtime_error("usage: corvella_window_churn_bench [WINDOWS] [--xterms]");
        }
    }
    return options;
}

// What /proc says of the program's memory, in kB.
struct Memory {
    long resident = 0;
    long anonymous = 0;
};

// Takes the first two words of each line: "VmRSS: 84480 kB" gives the name with its colon and
// 84480. Lines whose second word is no number do no harm, as each line has its own stream. If the
// process is gone the file does not open, and both values stay zero.
Memory memoryOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    Memory memory;
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream words(line);
        std::string name;
        long kilobytes = 0;
        words >> name >> kilobytes;
        if (name == "VmRSS:") {
            memory.resident = kilobytes;
        } else if (name == "RssAnon:") {
            memory.anonymous = kilobytes;
        }
    }

    return memory;
}

struct TrayCounts {
    long redraws = 0;
    long changes = 0;
};

// Reads the line the counter writes, such as "redraws 12 changes 3", skipping the two words. Until
// the file exists the counts are zero.
TrayCounts trayCounts(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string redrawsWord;
    std::string changesWord;
    TrayCounts counts;
    in >> redrawsWord >> counts.redraws >> changesWord >> counts.changes;
    return counts;
}

// The program with everything tiled automatically, reporting its tray icon's
// counts.
class Program {
public:
    Program(X11Session& session, const std::filesystem::path& countsFile) : session_(session), countsFile_(countsFile)
    {
        // The settings are written before the process is started below, so they are in place from
        // its first moment. The preload and the counts path go through env's arguments rather than
        // this process's environment, which keeps them away from the other programs the benchmark
        // starts.
        UserDefaults defaults(UserDefaults::defaultFile());
        defaults.set("AutomaticTiling", true);
        defaults.set("HasCompletedOnboarding", true);
        defaults.set("AppScopeMode", std::string("allVisible"));
        if (!defaults.lastWriteError().empty()) {
            throw std::runtime_error("cannot write the program's settings: " + defaults.lastWriteError());
        }
        // env(1) runs the program in its own place, so its pid is the program's.
        process_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"env", std::string("LD_PRELOAD=") + CORVELLA_TRAY_COUNTER,
                                     "CORVELLA_TRAY_COUNTS=" + countsFile.string(), CORVELLA_PROGRAM},
            ChildProcess::Options{});
    }

    pid_t pid() const { return process_->pid(); }
    Memory memory() const { return memoryOf(pid()); }
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument, and hides the free function.
    TrayCounts trayCounts() const { return bench::trayCounts(countsFile_); }

    // Clicks the tray icon once it has settled in the tray, and waits for the
    // panel it opens.
    void openPanel()
    {
        std::optional<Rect> icon;
        std::optional<Rect> earlier;
        if (!x11::testing::waitUntil(
                [&] {
                    // The previous reading is saved before the new one is taken, so success means
                    // the same frame twice, 250 ms or more apart. The icon then holds a value and
                    // can be dereferenced for the click.
                    earlier = icon;
                    icon = trayIcon();
                    std::this_thread::sleep_for(std::chrono::milliseconds(250));
                    return icon && icon == earlier;
                },
                startTimeout)) {
            throw std::runtime_error("the program's icon never settled in the tray");
        }
        session_.run({"xdotool", "mousemove", std::to_string(int(icon->midX())), std::to_string(int(icon->midY())),
                      "click", "1"});
        if (!x11::testing::waitUntil([&] { return panelShown(); }, startTimeout)) {
            throw std::runtime_error("the panel did not open");
        }
    }

    bool panelShown()
    {
        // The size tells the panel from the program's smaller windows, above all the tray icon,
        // which is at most 64 wide. Besides confirming the opening, this is asked again after
        // every batch.
        return programWindow([&](xcb_window_t window) {
                   const Rect frame = session_.probe().frame(window);
                   return frame.width >= 300 && frame.height >= 300;
               })
            .has_value();
    }

private:
    // Embedded in the tray host's window.
    std::optional<Rect> trayIcon()
    {
        X11Probe& probe = session_.probe();
        const auto window = programWindow([&](xcb_window_t candidate) {
            const xcb_window_t parent = probe.parent(candidate);
            // Three tests single out the icon: it sits inside another window, that window carries
            // no process id, and it is narrow. Without the width test, a panel inside a window
            // manager's frame could pass as well.
            return parent != probe.root() && !probe.cardinal(parent, "_NET_WM_PID").has_value() &&
                   probe.frame(candidate).width <= 64;
        });
        return window ? std::optional(probe.frame(*window)) : std::nullopt;
    }

    std::optional<xcb_window_t> programWindow(const std::function<bool(xcb_window_t)>& matches)
    {
        X11Probe& probe = session_.probe();
        for (const xcb_window_t window : probe.viewableWindows()) {
            // The process id is compared first, so the caller's test runs only on this program's
            // windows. The first match in the probe's order wins.
            if (probe.cardinal(window, "_NET_WM_PID") == std::uint32_t(pid()) && matches(window)) {
                return window;
            }
        }
        return std::nullopt;
    }

    X11Session& session_;
    std::filesystem::path countsFile_;
    std::unique_ptr<ChildProcess> process_;
};

// Opens and closes the windows of one batch.
class Churn {
public:
    Churn(X11Session& session, bool xterms) : session_(session), xterms_(xterms) {}

    // Numbers run on from batch to batch, 1 to 50 and then 51 to 100, so no name is used twice in
    // a run. Returns only when the whole batch has come to rest.
    void openBatch(int firstNumber)
    {
        for (int number = firstNumber; number < firstNumber + batchSize; ++number) {
            const std::string name = "churn-" + std::to_string(number);
            if (xterms_) {
                const OpenedWindow opened = session_.openXterm(name, "60x20+40+40");
                // An xterm is closed later through its process id, a test client window through
                // its name; the window id serves both kinds for reading frames and checking the
                // client list.
                open_.push_back({name, opened.pid, opened.window});
            } else {
                const xcb_window_t window = session_.testClient().open("window " + name + " 400 300", session_.probe());
                open_.push_back({name, 0, window});
            }
        }
        awaitSettled();
    }

    void closeBatch()
    {
        for (const Window& window : open_) {
            if (xterms_) {
                session_.closeXterm(window.pid);
            } else {
                session_.testClient().send("close " + window.name);
            }
        }
        // All closes are requested first and then awaited together. The list of open windows must
        // stay filled until this wait ends, since the check looks for exactly those ids; an empty
        // list would pass at once.
        if (!x11::testing::waitUntil([&] { return !anyManaged(); }, settleTimeout)) {
            throw std::runtime_error("the closed windows stay");
        }
        open_.clear();
        // Let the program see the desktop empty before the next batch.
        std::this_thread::sleep_for(settledQuiet);
    }

private:
    struct Window {
        std::string name;
        pid_t pid = 0;
        xcb_window_t window = XCB_WINDOW_NONE;
    };

    bool anyManaged()
    {
        // The client list is read once per check and searched for every window, rather than read
        // again for each of the fifty.
        const std::vector<xcb_window_t> clients = session_.probe().clientList();
        return std::any_of(open_.begin(), open_.end(), [&](const Window& window) {
            return std::find(clients.begin(), clients.end(), window.window) != clients.end();
        });
    }

    std::vector<Rect> frames()
    {
        std::vector<Rect> frames;
        for (const Window& window : open_) {
            // Keeps the order in which the windows were opened, so comparing two of these lists
            // shows whether any window moved or changed size between them.
            frames.push_back(session_.probe().frame(window.window));
        }
        return frames;
    }

    // Waits until the batch's windows have kept their frames for a while.
    void awaitSettled()
    {
        // The deadline stays fixed while the start of the quiet time moves forward with each
        // change. If the last movement is seen 120 ms in, the wait ends at about 420 ms; windows
        // that keep moving run into the deadline and stop the benchmark.
        const auto deadline = std::chrono::steady_clock::now() + settleTimeout;
        auto stillSince = std::chrono::steady_clock::now();
        std::vector<Rect> last = frames();
        while (std::chrono::steady_clock::now() - stillSince < settledQuiet) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("the windows never came to rest");
            }
            std::this_thread::sleep_for(pollStep);
            std::vector<Rect> now = frames();
            if (now != last) {
                last = std::move(now);
                stillSince = std::chrono::steady_clock::now();
            }
        }
    }

    X11Session& session_;
    bool xterms_;
    // The current batch only: filled while opening and emptied once the windows have left the
    // client list.
    std::vector<Window> open_;
};

double megabytes(long kilobytes) { return double(kilobytes) / 1024.0; }

// Growth is measured against the first reading and printed with its sign, as memory can also
// shrink. The column widths match those of the heading line in runBenchmark and have to change
// together with them.
void printRow(std::FILE* out, int windows, const Memory& memory, const Memory& first, const TrayCounts& counts)
{
    std::fprintf(out, "  %7d %9.1f %9.1f %+10.1f %12ld %14ld\n", windows, megabytes(memory.resident),
                 megabytes(memory.anonymous), megabytes(memory.resident - first.resident), counts.redraws,
                 counts.changes);
    // Rows show up as they are measured, and those already printed are kept if a later batch
    // throws.
    std::fflush(out);
}

void runBenchmark(const Options& options, std::FILE* out)
{
    // Declared first and so destroyed last: the churn and the program hold references to the
    // session, and the program's counts file lies in the folder declared after it.
    X11Session session({.trayHost = true});
    ::unsetenv("CORVELLA_PLATFORM");
    ::unsetenv("QT_QPA_PLATFORM");
    x11::testing::TemporaryFolder folder;
    Program program(session, folder.path() / "tray-counts");
    program.openPanel();
    Churn churn(session, options.xterms);

    std::fprintf(out,
                 "Window churn: Xvfb 1280x1024 with openbox and trayer, automatic tiling on for every app, the "
                 "panel open;\n%d %s opened and closed in batches of %d. Memory of the program in MB; tray "
                 "redraws are the icons the\nprogram gave its tray icon, image changes those that differed from "
                 "the one before.\n\n",
                 options.windowCount, options.xterms ? "xterms" : "windows of one test client", batchSize);
    std::fprintf(out, "  %7s %9s %9s %10s %12s %14s\n", "windows", "RSS", "anon", "RSS growth", "tray redraws",
                 "image changes");
    // Taken with the panel already open, so the cost of opening it belongs to the baseline and not
    // to the growth.
    const Memory first = program.memory();
    printRow(out, 0, first, first, program.trayCounts());
    std::optional<Memory> atFirstReport;
    // Works in whole batches, so a count that is no multiple of 50 is rounded up: 120 opens 150
    // windows. With 0 only the baseline row is printed.
    for (int done = 0; done < options.windowCount; done += batchSize) {
        churn.openBatch(done + 1);
        churn.closeBatch();
        // A closed panel would change what the later rows measure, so the run stops instead of
        // going on without it.
        if (!program.panelShown()) {
            throw std::runtime_error("the panel closed during the churn");
        }
        const int windows = done + batchSize;
        // The second condition gives the last batch a row of its own: 2,500 windows report at
        // 1,000, 2,000 and 2,500.
        if (windows % reportEvery == 0 || windows >= options.windowCount) {
            const Memory now = program.memory();
            printRow(out, windows, now, first, program.trayCounts());
            // The first report becomes a second baseline, which leaves the growth of the first
            // 1,000 windows out of the rate. A run of up to 1,000 windows has just this one report
            // and prints no rate.
            if (!atFirstReport) {
                atFirstReport = now;
            } else {
                // Scales the growth since the first report to 1,000 windows: 3 MB more at 2,500
                // windows is 3 * 1000 / 1500, or 2.00. The divisor cannot be zero, as a second
                // report comes only after more than 1,000 windows.
                std::fprintf(out, "  %7s growth since %d windows: %.2f MB per 1,000 windows\n", "", reportEvery,
                             megabytes(now.resident - atFirstReport->resident) * reportEvery /
                                 double(windows - reportEvery));
            }
        }
    }
}

} // namespace
} // namespace corvella::bench

int main(int argc, char** argv)
{
    // Lives outside the try block because the handler still needs it, both for the message and for
    // showing the log. Arguments are parsed inside the block, so a usage error also ends with exit
    // code 1.
    corvella::bench::ChildOutputLog log;
    try {
        corvella::bench::runBenchmark(corvella::bench::parseOptions(argc, argv), log.report());
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(log.errors(), "corvella_window_churn_bench: %s\n", failure.what());
        log.showLog();
        return 1;
    }
}
