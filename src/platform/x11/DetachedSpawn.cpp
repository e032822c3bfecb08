/*
 * Runs a program as a detached process through a double fork. The caller prepares argv and a
 * report pipe, then forks an intermediate process, which starts a session, forks the grandchild
 * and exits at once. The grandchild resets its signal mask and descriptors and calls execve. The
 * pipe carries the outcome back: an errno value written to it means failure, while end of file
 * without data counts as success.
 */
#include "platform/x11/DetachedSpawn.h"

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace corvella::x11 {

namespace {

// Everything between fork and exec must be async-signal-safe: no allocation,
// no locks, only system calls.

[[noreturn]] void reportFailureAndExit(int reportDescriptor)
{
    // errno is copied first because write may change it. The reader tests only whether bytes
    // arrived, not which error they hold.
    const int error = errno;
    [[maybe_unused]] const auto written = ::write(reportDescriptor, &error, sizeof error);
    ::_exit(127);
}

[[noreturn]] void execInGrandchild(const char* executable, char* const* argv, int reportDescriptor)
{
    // A process started without standard descriptors gets the pipe there;
    // move it before they are replaced.
    if (reportDescriptor <= 2) {
        reportDescriptor = ::fcntl(reportDescriptor, F_DUPFD_CLOEXEC, 3);
        if (reportDescriptor < 0) {
            ::_exit(127);
        }
    }
    sigset_t noSignals;
    ::sigemptyset(&noSignals);
    ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);

    // Opened without close-on-exec: if the descriptor is itself 0, 1 or 2, dup2 onto the same
    // number changes nothing, and such a flag would close that stream at exec.
    const int nullDevice = ::open("/dev/null", O_RDWR);
    if (nullDevice < 0) {
        reportFailureAndExit(reportDescriptor);
    }
    for (int standard = 0; standard <= 2; ++standard) {
        if (::dup2(nullDevice, standard) < 0) {
            reportFailureAndExit(reportDescriptor);
        }
    }
    if (nullDevice > 2) {
        ::close(nullDevice);
    }
    // Every other descriptor closes at exec, the report pipe included.
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        reportFailureAndExit(reportDescriptor);
    }
    ::execve(executable, argv, environ);
    reportFailureAndExit(reportDescriptor);
}

[[noreturn]] void runIntermediate(const char* executable, char* const* argv, int reportDescriptor)
{
    ::setsid();
    // The intermediate process leads the new session; the grandchild does not, so opening a
    // terminal cannot make it the controlling one.
    const pid_t grandchild = ::fork();
    if (grandchild < 0) {
        reportFailureAndExit(reportDescriptor);
    }
    if (grandchild == 0) {
        execInGrandchild(executable, argv, reportDescriptor);
    }
    ::_exit(0);
}

void reap(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// True when the pipe closed without a report, that is, at a successful exec.
bool executedWithoutReport(int readDescriptor)
{
    int error = 0;
    ssize_t length = 0;
    do {
        length = ::read(readDescriptor, &error, sizeof error);
    } while (length < 0 && errno == EINTR);
    return length == 0;
}

} // namespace

bool spawnDetached(const std::string& executable, const std::vector<std::string>& arguments)
{
    if (arguments.empty()) {
        return false;
    }
    // Built before the fork because the child must not allocate. The pointers borrow from the
    // caller's strings, and the null entry ends the list for execve.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        runIntermediate(executable.c_str(), argv.data(), report[1]);
    }
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        return false;
    }
    reap(child);
    // End of file needs each write end closed: ours was closed above, the intermediate's at its
    // exit, and the grandchild's closes at exec. Keeping ours open would block this read forever.
    const bool executed = executedWithoutReport(report[0]);
    ::close(report[0]);
    return executed;
}

} // namespace corvella::x11
