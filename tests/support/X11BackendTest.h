#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "X11Session.h"
#include "platform/Platform.h"

namespace corvella::x11::testing {

// A private X session with the X11 backend built on it.
class X11BackendTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The session the backend starts on; openbox runs unless a test says not.
    virtual X11Session::Options sessionOptions() const { return {}; }

    // Delivers the backend's events, as the application's loop would, until
    // the condition holds; false when it still fails at the time-out.
    bool pumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Sets the root's _NET_WORKAREA to the value it has, as a marker that
    // changes nothing: once the screen notification it causes is in, everything
    // the server sent before has been delivered.
    void deliverEverythingSoFar();

    // Waits until the window manager has handled what the backend sent from
    // this thread: a round trip on the thread's connection first, since the
    // server need not have read what another client sent before.
    bool awaitWindowManager();

    AXElement windowElement(const OpenedWindow& opened) const;

    std::unique_ptr<X11Session> session;
    std::optional<Platform> platform;
};

} // namespace corvella::x11::testing
