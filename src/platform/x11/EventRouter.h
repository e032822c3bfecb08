#pragma once

#include <algorithm>
#include <vector>

#include <xcb/xcb.h>

namespace corvella::x11 {

// A part of the backend that reacts to the main connection's events.
class EventConsumer {
public:
    virtual ~EventConsumer() = default;
    virtual void consume(const xcb_generic_event_t& event) = 0;
    // Called once after each batch of events, for work a batch needs only once.
    virtual void finishBatch() {}
};

// Hands the main connection's events to the consumers that registered, in the
// order they registered. Consumers register for their whole lifetime.
class EventRouter {
public:
    void add(EventConsumer* consumer) { consumers_.push_back(consumer); }
    void remove(EventConsumer* consumer) { std::erase(consumers_, consumer); }

    void route(const xcb_generic_event_t& event) const
    {
        for (EventConsumer* consumer : consumers_) {
            consumer->consume(event);
        }
    }

    void finishBatch() const
    {
        for (EventConsumer* consumer : consumers_) {
            consumer->finishBatch();
        }
    }

private:
    std::vector<EventConsumer*> consumers_;
};

} // namespace corvella::x11
