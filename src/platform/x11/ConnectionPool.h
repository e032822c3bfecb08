#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

// One X connection per calling thread: the main thread's, made with the pool,
// and one for each other thread, made on its first call. No connection is
// ever used by two threads.
class ConnectionPool {
public:
    // Made on the main thread: the pool, or why the display cannot be
    // reached (XcbConnection::Attempt::failure).
    struct Attempt {
        std::unique_ptr<ConnectionPool> pool;
        std::string failure;
    };

    static Attempt open();

    XcbConnection& main() { return *main_; }
    // The calling thread's connection; null when it cannot be made.
    XcbConnection* forThisThread();

private:
    bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }
    explicit ConnectionPool(std::unique_ptr<XcbConnection> main);

    std::thread::id mainThread_;
    std::unique_ptr<XcbConnection> main_;
    std::mutex mutex_;
    std::map<std::thread::id, std::unique_ptr<XcbConnection>> others_;
};

} // namespace corvella::x11
