/*
 * Keeps observers by id, with the element and notification pairs they asked for, and hands a
 * window's notification to the matching observers of its process. The id from create is what add,
 * pidOf and destroy take. Observers are held by shared pointer, so a delivery can go on from its
 * own list while callbacks change the map.
 */
#include "platform/x11/AXObserverRegistry.h"

#include <algorithm>

namespace corvella::x11 {

namespace {

bool registered(const std::vector<std::pair<AXElement, std::string>>& registrations, const AXElement& element,
                std::string_view notification)
{
    return std::any_of(registrations.begin(), registrations.end(), [&](const auto& registration) {
        return registration.first == element && registration.second == notification;
    });
}

} // namespace

AXObserverId AXObserverRegistry::create(std::int32_t pid, AXObserverCallback callback)
{
    // Ids start at 1 and are not reused, so the id of a destroyed observer finds nothing instead
    // of a newer one.
    const AXObserverId id{++lastId_};
    auto observer = std::make_shared<Observer>();
    observer->pid = pid;
    observer->callback = std::move(callback);
    observers_.emplace(id.value, std::move(observer));
    return id;
}

std::optional<std::int32_t> AXObserverRegistry::pidOf(AXObserverId observer) const
{
    const auto found = observers_.find(observer.value);
    if (found == observers_.end()) {
        return std::nullopt;
    }
    return found->second->pid;
}

bool AXObserverRegistry::add(AXObserverId observer, const AXElement& element, std::string_view notification)
{
    const auto found = observers_.find(observer.value);
    // An unknown or destroyed observer gives false too, just as a repeat does.
    if (found == observers_.end() || registered(found->second->registrations, element, notification)) {
        return false;
    }
    found->second->registrations.emplace_back(element, std::string(notification));
    return true;
}

void AXObserverRegistry::destroy(AXObserverId observer)
{
    const auto found = observers_.find(observer.value);
    if (found != observers_.end()) {
        // A delivery under way may still hold this observer in its receivers, where erasing it
        // from the map would not stop the call; the flag does.
        found->second->active = false;
        observers_.erase(found);
    }
}

void AXObserverRegistry::deliver(const AXElement& window, const std::string& notification)
{
    const AXElement application(AXElement::Kind::application, window.pid(), 0);
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const auto& [id, observer] : observers_) {
        if (observer->pid == window.pid() && (registered(observer->registrations, application, notification) ||
                                              registered(observer->registrations, window, notification))) {
            receivers.push_back(observer);
        }
    }
    // Callbacks run after the walk over the map, because one that destroys its own observer would
    // invalidate the iterator in use.
    for (const auto& observer : receivers) {
        if (observer->active) {
            observer->callback(window, notification);
        }
    }
}

} // namespace corvella::x11
