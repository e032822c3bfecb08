/*
 * Hands each thread its own X connection, opening a worker's on first use and again once it is no
 * longer alive. The main connection must open before a pool can exist.
 */
#include "platform/x11/ConnectionPool.h"

#include <utility>

namespace corvella::x11 {

ConnectionPool::Attempt ConnectionPool::open()
{
    XcbConnection::Attempt main = XcbConnection::open(XcbConnection::Role::main);
    if (!main.connection) {
        return {nullptr, std::move(main.failure)};
    }
    return {std::unique_ptr<ConnectionPool>(new ConnectionPool(std::move(main.connection))), {}};
}

ConnectionPool::ConnectionPool(std::unique_ptr<XcbConnection> main)
    : mainThread_(std::this_thread::get_id()), main_(std::move(main))
{
}

XcbConnection* ConnectionPool::forThisThread()
{
    // The main thread needs no lock, as its connection is set in the constructor and not replaced.
    if (onMainThread()) {
        return main_.get();
    }
    const std::lock_guard lock(mutex_);
    auto& connection = others_[std::this_thread::get_id()];
    // A failed open leaves null in the map, so the thread's next call tries again.
    if (!connection || !connection->alive()) {
        connection = XcbConnection::open(XcbConnection::Role::worker).connection;
    }
    return connection.get();
}

} // namespace corvella::x11
