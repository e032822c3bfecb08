/*
 * Starts a private X session with the backend on it for each test and drives the backend's event
 * source by hand. deliverEverythingSoFar builds on pumpUntil, which dispatches, tests the
 * condition and sleeps briefly in turn.
 */
#include "X11BackendTest.h"

#include <poll.h>

#include "platform/x11/X11Platform.h"

namespace corvella::x11::testing {

void X11BackendTest::SetUp()
{
    session = std::make_unique<X11Session>(sessionOptions());
    PlatformStart start = makeX11Platform();
    platform = std::move(start.platform);
    ASSERT_TRUE(platform.has_value()) << ::testing::PrintToString(start.problems);
}

void X11BackendTest::TearDown()
{
    // The backend goes first, while the display it is connected to still runs.
    platform.reset();
    session.reset();
}

bool X11BackendTest::pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // poll ignores a negative descriptor, so without one the loop just wakes every 20 ms.
    const int descriptor = platform->eventSource->fileDescriptor().value_or(-1);
    for (;;) {
        // Dispatching and testing come before the deadline check, so even a zero time-out gets one
        // full attempt.
        platform->eventSource->dispatchPending();
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        pollfd readable{descriptor, POLLIN, 0};
        ::poll(&readable, 1, 20);
    }
}

void X11BackendTest::deliverEverythingSoFar()
{
    bool marked = false;
    const ObserverToken token = platform->workspace->addObserver(
        WorkspaceEvent::screenParametersChanged, [&](const WorkspaceNotification&) { marked = true; });
    session->probe().rewriteWorkArea();
    ASSERT_TRUE(pumpUntil([&] { return marked; }));
    platform->workspace->removeObserver(token);
}

bool X11BackendTest::awaitWindowManager()
{
    platform->accessibility->isTrusted();
    return session->probe().awaitWindowManager();
}

AXElement X11BackendTest::windowElement(const OpenedWindow& opened) const
{
    return AXElement(AXElement::Kind::window, opened.pid, opened.window);
}

} // namespace corvella::x11::testing
