/*
 * Runs a program in a process group of its own, optionally with pipes or an output file, and
 * exchanges lines of text with it. The constructor forks and starts the program; hasExited() notes
 * its exit status without reaping it, and waiting, signalling and stopping build on that. stop()
 * ends the whole group and then reaps the program, after which its pid must no longer be used. The
 * destructor calls stop() before it closes the pipes.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace corvella::x11::testing {

namespace {

// Storing -1 makes a second call harmless, even if the number has since been given to another
// file.
void closeIfOpen(int& descriptor)
{
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, Options options)
{
    int inputPipe[2] = {-1, -1};
    int outputPipe[2] = {-1, -1};
    if ((options.pipeStandardInput && ::pipe2(inputPipe, O_CLOEXEC) != 0) ||
        (options.pipeStandardOutput && ::pipe2(outputPipe, O_CLOEXEC) != 0)) {
        throw std::runtime_error("pipe failed");
    }
    int outputFile = -1;
    if (options.outputFile) {
        outputFile = ::open(options.outputFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (outputFile < 0) {
            throw std::runtime_error("cannot create " + options.outputFile->string());
        }
    }
    // Built before the fork, because allocating memory is not allowed in the child. The pointers
    // refer to the caller's strings, and execvp needs the null at the end.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) {
        closeIfOpen(outputFile);
        throw std::runtime_error("fork failed");
    }
    // If the program cannot be started, the child exits with 127. The constructor does not report
    // this; it shows up as the exit status.
    if (pid_ == 0) {
        // Only async-signal-safe calls from here on.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died before prctl took effect, and then no signal would ever come. A
        // changed parent pid reveals that case.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::setpgid(0, 0);
        // The pipes are close-on-exec, but a descriptor made by dup2 is not, so the program keeps
        // just the standard ones.
        if (options.pipeStandardInput) {
            ::dup2(inputPipe[0], STDIN_FILENO);
        }
        if (options.pipeStandardOutput) {
            ::dup2(outputPipe[1], STDOUT_FILENO);
        }
        // Coming after the pipe, the file wins for standard output if both are requested.
        if (outputFile >= 0) {
            ::dup2(outputFile, STDOUT_FILENO);
            ::dup2(outputFile, STDERR_FILENO);
        }
        // Clearing close-on-exec here affects the child's copy alone, so programs started later do
        // not inherit the descriptor through this.
        if (options.keepDescriptor) {
            ::fcntl(*options.keepDescriptor, F_SETFD, 0);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // Also here, so that the group exists before the first signal to it,
    // whichever of the two runs first.
    ::setpgid(pid_, pid_);
    closeIfOpen(outputFile);
    if (options.pipeStandardInput) {
        ::close(inputPipe[0]);
        input_ = inputPipe[1];
    }
    // Our copy of the write end has to go, or reading would not reach end of file after the
    // program exits.
    if (options.pipeStandardOutput) {
        ::close(outputPipe[1]);
        output_ = outputPipe[0];
    }
}

ChildProcess::~ChildProcess()
{
    stop();
    closeIfOpen(input_);
    closeIfOpen(output_);
}

bool ChildProcess::hasExited()
{
    if (exitStatus_) {
        return true;
    }
    // WNOWAIT leaves the program a zombie until stop(): its pid, and with it
    // the id of its group, stays reserved for as long as we may signal them.
    siginfo_t info{};
    // With WNOHANG the call also succeeds when nothing has exited yet; si_pid then stays 0, which
    // the comparison catches.
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid_) {
        return false;
    }
    // Follows the shell's convention for signals: a program ended by SIGTERM, signal 15, gives 128
    // + 15 = 143.
    exitStatus_ = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
    return true;
}

bool ChildProcess::running() { return !hasExited(); }

// Reaches the program alone, whereas stop() signals its whole group.
void ChildProcess::sendSignal(int signal)
{
    if (!hasExited()) {
        ::kill(pid_, signal);
    }
}

void ChildProcess::stop()
{
    // Once reaped, the pid may belong to another process, so a second call must not send anything.
    if (reaped_) {
        return;
    }
    if (!hasExited()) {
        ::kill(-pid_, SIGTERM);
        // The result does not matter, since SIGKILL follows whether or not the program left within
        // three seconds.
        waitForExit(std::chrono::seconds(3));
    }
    // Also whatever the program started in its group and left behind.
    ::kill(-pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The exit is tested before the deadline, so even a timeout of zero notices a program that has
    // already ended.
    while (!hasExited()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return exitStatus_;
}

void ChildProcess::writeLine(const std::string& line)
{
    const std::string text = line + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        // A pipe may accept only part of the text, so the loop continues from the first unwritten
        // byte.
        const ssize_t count = ::write(input_, text.data() + written, text.size() - written);
        if (count <= 0) {
            throw std::runtime_error("writing to the child failed");
        }
        written += static_cast<std::size_t>(count);
    }
}

// Text after the line break is kept for the next call: "one\ntw" returns "one" and leaves "tw".
// The result is empty both on timeout and at the end of the output, and an unfinished line stays
// in the buffer.
std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd descriptor{output_, POLLIN, 0};
        if (::poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
            // Back to the top, where the remaining time decides whether to wait again or give up.
            continue;
        }
        char chunk[256];
        const ssize_t count = ::read(output_, chunk, sizeof chunk);
        if (count <= 0) {
            return std::nullopt;
        }
        buffered_.append(chunk, static_cast<std::size_t>(count));
    }
}

std::optional<int> runProgram(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout)
{
    ChildProcess process(arguments, {});
    // On timeout the result is empty, and the destructor then stops the program.
    return process.waitForExit(timeout);
}

} // namespace corvella::x11::testing
