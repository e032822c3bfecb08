#include "platform/x11/ConnectionPool.h"

#include <utility>

namespace corvella::x11 {

std::unique_ptr<ConnectionPool> ConnectionPool::open()
{
    auto main = XcbConnection::open(XcbConnection::Role::main);
    if (!main) {
        return nullptr;
    }
    return std::unique_ptr<ConnectionPool>(new ConnectionPool(std::move(main)));
}

ConnectionPool::ConnectionPool(std::unique_ptr<XcbConnection> main)
    : mainThread_(std::this_thread::get_id()), main_(std::move(main))
{
}

XcbConnection* ConnectionPool::forThisThread()
{
    if (onMainThread()) {
        return main_.get();
    }
    const std::lock_guard lock(mutex_);
    auto& connection = others_[std::this_thread::get_id()];
    if (!connection || !connection->alive()) {
        connection = XcbConnection::open(XcbConnection::Role::worker);
    }
    return connection.get();
}

} // namespace corvella::x11
