/*
 * Carries SIGTERM and SIGINT through a pipe into the event loop: the handler writes a byte, the
 * notifier sees the read end become readable, and drainPipe empties it and calls the callback. The
 * constructor installs the handlers last, when the pipe and notifier are ready; the destructor
 * removes them first.
 */
#include "app/ShutdownSignals.h"

#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace corvella {

namespace {

// Written by the constructor before the handlers exist; read by them.
volatile std::sig_atomic_t signalWriteEnd = -1;

constexpr int handledSignals[] = {SIGTERM, SIGINT};

extern "C" void writeSignalByte(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a pending request, so a failed write loses
    // nothing.
    [[maybe_unused]] const auto written = ::write(signalWriteEnd, &byte, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : handledSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

} // namespace

ShutdownSignals::ShutdownSignals(std::function<void()> onShutdownRequest)
    : onShutdownRequest_(std::move(onShutdownRequest))
{
    // Non-blocking on both ends: the handler cannot hang on a full pipe, and drainPipe's loop ends
    // once the pipe is empty.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_[0] = pipe_[1] = -1;
        return;
    }
    signalWriteEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { drainPipe(); });
    setHandler(writeSignalByte);
}

ShutdownSignals::~ShutdownSignals()
{
    if (!installed()) {
        return;
    }
    setHandler(SIG_DFL);
    signalWriteEnd = -1;
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void ShutdownSignals::drainPipe()
{
    char buffer[64];
    bool requested = false;
    // Several bytes waiting together lead to one call.
    while (::read(pipe_[0], buffer, sizeof buffer) > 0) {
        requested = true;
    }
    if (requested && onShutdownRequest_) {
        onShutdownRequest_();
    }
}

} // namespace corvella
