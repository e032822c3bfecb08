#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvella::x11::testing {

// A program the tests start, in a process group of its own. It dies with the
// test process, and when the object goes its whole group is ended (SIGTERM,
// then SIGKILL) and the program reaped, so that nothing it started outlives
// the test.
class ChildProcess {
public:
    struct Options {
        bool pipeStandardInput = false;
        bool pipeStandardOutput = false;
        std::optional<int> keepDescriptor;  // inherited by the program as it is
        // Standard output and error both go to this file (created or
        // truncated), which a test can read while the program runs.
        std::optional<std::filesystem::path> outputFile;
    };

    ChildProcess(const std::vector<std::string>& arguments, Options options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Sends the signal to the program alone, not to its group.
    void sendSignal(int signal);
    void stop();
    // The exit status (128 + the signal when a signal ended it) once the
    // program has ended; none when it still runs at the time-out.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

    void writeLine(const std::string& line);
    // The next line of its standard output; none when none came in time.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);

private:
    bool hasExited();

    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
    bool reaped_ = false;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
};

// Runs a program to its end; its exit status, or none when it did not finish
// within the time-out.
std::optional<int> runProgram(const std::vector<std::string>& arguments,
                              std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace corvella::x11::testing
