/*
 * Redirects the process's standard output and error to a log file for the lifetime of one object.
 * Streams on copies of the original descriptors are made first, because they are both the way to
 * print past the redirect and the means to undo it in the destructor.
 */
#include "ChildOutputLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace corvella::bench {

namespace {

// A close-on-exec copy, so that the children never inherit the terminal.
std::FILE* streamOnCopyOf(int descriptor)
{
    // Starting at 3 keeps the copy off the standard descriptors.
    const int copy = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
    std::FILE* stream = copy < 0 ? nullptr : ::fdopen(copy, "w");
    if (stream == nullptr) {
        throw std::runtime_error("cannot keep the output streams");
    }
    return stream;
}

} // namespace

ChildOutputLog::ChildOutputLog() : file_(folder_.path() / "children.log")
{
    // Text still buffered would otherwise come out after the switch and land in the log.
    std::fflush(stdout);
    std::fflush(stderr);
    report_ = streamOnCopyOf(STDOUT_FILENO);
    errors_ = streamOnCopyOf(STDERR_FILENO);
    const int log = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    // dup2 does not carry over close-on-exec, so children inherit descriptors 1 and 2 but not the
    // log's own.
    if (log < 0 || ::dup2(log, STDOUT_FILENO) < 0 || ::dup2(log, STDERR_FILENO) < 0) {
        throw std::runtime_error("cannot open the log of the started programs");
    }
    ::close(log);
}

ChildOutputLog::~ChildOutputLog()
{
    std::fflush(report_);
    std::fflush(errors_);
    ::dup2(::fileno(report_), STDOUT_FILENO);
    ::dup2(::fileno(errors_), STDERR_FILENO);
    std::fclose(report_);
    std::fclose(errors_);
}

void ChildOutputLog::showLog() const
{
    const std::string text = x11::testing::readFile(file_);
    std::fprintf(errors_, "-- output of the started programs --\n%s-- end --\n", text.c_str());
    std::fflush(errors_);
}

} // namespace corvella::bench
