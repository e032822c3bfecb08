#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace corvella::x11::testing {

// A program the tests start. It dies with the test process, and is ended
// (SIGTERM, then SIGKILL) and reaped when the object goes.
class ChildProcess {
public:
    struct Options {
        bool pipeStandardInput = false;
        bool pipeStandardOutput = false;
        std::optional<int> keepDescriptor;  // inherited by the program as it is
    };

    ChildProcess(const std::vector<std::string>& arguments, Options options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    void stop();
    // The exit status once the program ends by itself; none after the time-out.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

    void writeLine(const std::string& line);
    // The next line of its standard output; none when none came in time.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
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
