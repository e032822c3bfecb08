#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ObserverToken.h"

namespace corvella::x11 {

// Callbacks under tokens, for the main thread. A callback may add or remove
// callbacks, itself included, while the list is being delivered: one that is
// removed is never called again, one that is added waits for the next delivery.
template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    ObserverToken add(Callback callback)
    {
        const ObserverToken token{++lastToken_};
        entries_.emplace(token.value, std::make_shared<Entry>(Entry{std::move(callback), true}));
        return token;
    }

    void remove(ObserverToken token)
    {
        const auto found = entries_.find(token.value);
        if (found != entries_.end()) {
            found->second->active = false;
            entries_.erase(found);
        }
    }

    bool empty() const { return entries_.empty(); }

    void deliver(const Args&... args)
    {
        std::vector<std::shared_ptr<Entry>> snapshot;
        snapshot.reserve(entries_.size());
        for (const auto& [token, entry] : entries_) {
            snapshot.push_back(entry);
        }
        for (const auto& entry : snapshot) {
            if (entry->active) {
                entry->callback(args...);
            }
        }
    }

private:
    struct Entry {
        Callback callback;
        bool active;
    };

    std::uint64_t lastToken_ = 0;
    std::map<std::uint64_t, std::shared_ptr<Entry>> entries_;
};

} // namespace corvella::x11
