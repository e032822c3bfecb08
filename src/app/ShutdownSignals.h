#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace corvella {

// Turns SIGTERM and SIGINT into a call on the main thread's event loop: the
// handler only writes a byte to a pipe that a socket notifier watches, so the
// shutdown itself runs as ordinary code outside the handler.
//
// One instance at a time; create it on the main thread once the application
// object exists. Destruction restores the default handlers.
class ShutdownSignals {
public:
    // When the pipe cannot be made, the signals keep their default action and
    // installed() is false.
    explicit ShutdownSignals(std::function<void()> onShutdownRequest);
    ~ShutdownSignals();
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

    bool installed() const { return notifier_ != nullptr; }

private:
    void drainPipe();

    std::function<void()> onShutdownRequest_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace corvella
