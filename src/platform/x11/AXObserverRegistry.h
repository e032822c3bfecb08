#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Accessibility.h"

namespace corvella::x11 {

// The Accessibility observers and their registrations, for the main thread.
// An observer destroyed while notifications are delivered, even from its own
// callback, is never called again.
class AXObserverRegistry {
public:
    AXObserverId create(std::int32_t pid, AXObserverCallback callback);
    // The process of a live observer.
    std::optional<std::int32_t> pidOf(AXObserverId observer) const;
    // Records a registration; false when it is a repeat.
    bool add(AXObserverId observer, const AXElement& element, std::string_view notification);
    void destroy(AXObserverId observer);
    // Calls every observer registered for the notification on the window's
    // application element or on the window itself.
    void deliver(const AXElement& window, const std::string& notification);

private:
    struct Observer {
        std::int32_t pid;
        AXObserverCallback callback;
        std::vector<std::pair<AXElement, std::string>> registrations;
        bool active = true;
    };

    std::uint64_t lastId_ = 0;
    std::map<std::uint64_t, std::shared_ptr<Observer>> observers_;
};

} // namespace corvella::x11
