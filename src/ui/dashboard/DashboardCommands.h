#pragma once

#include <functional>
#include <utility>

#include "state/CorvellaStore.h"

// The dashboard's callbacks. Each reads the store's delegate at the moment it
// is called, so a callback built once always reaches the current controller,
// and does nothing without a delegate (sample stores, or before the
// controller is attached). The store must outlive the callbacks.

namespace corvella {

// Sends one command to the store's delegate as it is at this moment.
template <typename Command>
void sendCommand(const CorvellaStore& store, const Command& command)
{
    if (CorvellaActionDelegate* delegate = store.delegate()) {
        command(*delegate);
    }
}

// A callback without arguments that sends `command`.
template <typename Command>
std::function<void()> commandCallback(const CorvellaStore& store, Command command)
{
    return [&store, command] { sendCommand(store, command); };
}

// A callback that hands its arguments to one operation.
template <typename... Arguments>
std::function<void(Arguments...)> forwardingCallback(const CorvellaStore& store,
                                                     void (CorvellaActionDelegate::*operation)(Arguments...))
{
    return [&store, operation](Arguments... arguments) {
        sendCommand(store, [&](CorvellaActionDelegate& delegate) { (delegate.*operation)(std::move(arguments)...); });
    };
}

// A toggle: sends the negation of the store's value read when it is called.
inline std::function<void()> togglingCallback(const CorvellaStore& store,
                                              void (CorvellaActionDelegate::*operation)(bool),
                                              bool (CorvellaStore::*value)() const)
{
    return [&store, operation, value] {
        sendCommand(store, [&](CorvellaActionDelegate& delegate) { (delegate.*operation)(!(store.*value)()); });
    };
}

} // namespace corvella
