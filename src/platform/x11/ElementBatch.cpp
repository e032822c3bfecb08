#include "platform/x11/ElementBatch.h"

#include <utility>

#include "platform/x11/X11Context.h"

namespace corvella::x11 {

ElementBatch::~ElementBatch()
{
    if (held.empty()) {
        return;
    }
    // The thread's connection as it is now: a call of the batch may have
    // replaced one that broke.
    XcbConnection* connection = context_.connections->forThisThread();
    if (connection != nullptr && connection->alive()) {
        held.send(*connection, context_.expectedGeometry, context_.timeouts);
    }
}

ElementBatch* ElementBatches::current()
{
    const std::lock_guard lock(mutex_);
    const auto found = open_.find(std::this_thread::get_id());
    return found != open_.end() ? found->second.get() : nullptr;
}

bool ElementBatches::open(X11Context& context)
{
    const std::lock_guard lock(mutex_);
    auto& batch = open_[std::this_thread::get_id()];
    if (batch) {
        return false;
    }
    batch = std::make_unique<ElementBatch>(context, ElementReads::Extent::wholeDesktop);
    return true;
}

void ElementBatches::close()
{
    std::unique_ptr<ElementBatch> ending;
    {
        const std::lock_guard lock(mutex_);
        const auto found = open_.find(std::this_thread::get_id());
        if (found == open_.end()) {
            return;
        }
        ending = std::move(found->second);
        open_.erase(found);
    }
    ending.reset();  // sends what the batch holds, outside the lock
}

} // namespace corvella::x11
