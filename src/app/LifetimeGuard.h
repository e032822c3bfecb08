#pragma once

#include <memory>
#include <utility>

namespace corvella {

// Makes callbacks handed to other objects (timers, the worker's completions,
// the views' callbacks) do nothing once their owner is gone: the owner keeps
// the guard as its last member, so the guard goes first when it is destroyed,
// and every wrapped callback checks it before it runs. Main thread only: the
// owner is destroyed on the thread that runs the callbacks.
class LifetimeGuard {
public:
    LifetimeGuard() = default;
    LifetimeGuard(const LifetimeGuard&) = delete;
    LifetimeGuard& operator=(const LifetimeGuard&) = delete;

    template <typename Function>
    auto wrap(Function function) const
    {
        return [alive = std::weak_ptr<const bool>(token_), function = std::move(function)](auto&&... arguments) {
            if (!alive.expired()) {
                function(std::forward<decltype(arguments)>(arguments)...);
            }
        };
    }

private:
    std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

} // namespace corvella
