#include <gtest/gtest.h>

#include <QCoreApplication>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include "EventLoopWait.h"
#include "app/EventSourceWatcher.h"

namespace corvella {
namespace {

// A backend whose events arrive as bytes on a pipe; dispatching reads them.
class PipeEventSource final : public EventSource {
public:
    explicit PipeEventSource(bool withDescriptor)
        : withDescriptor_(withDescriptor)
    {
        EXPECT_EQ(::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK), 0);
    }
    ~PipeEventSource() override
    {
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }

    std::optional<int> fileDescriptor() override
    {
        return withDescriptor_ ? std::optional<int>(pipe_[0]) : std::nullopt;
    }

    void dispatchPending() override
    {
        ++dispatches;
        char byte = 0;
        // The pipe is non-blocking, so the read fails once it is empty and the loop ends; a
        // blocking read would hang here while the write end is open.
        while (::read(pipe_[0], &byte, 1) == 1) {
            ++eventsDelivered;
        }
    }

    void sendEvent()
    {
        const char byte = 1;
        ASSERT_EQ(::write(pipe_[1], &byte, 1), 1);
    }

    int dispatches = 0;
    int eventsDelivered = 0;

private:
    bool withDescriptor_;
    int pipe_[2] = {-1, -1};
};

TEST(EventSourceWatcherTest, ReadableDescriptorDeliversTheEvents)
{
    PipeEventSource source(true);
    const EventSourceWatcher watcher(source);

    source.sendEvent();
    source.sendEvent();

    // Compares events, not dispatches, because one dispatch may drain both bytes.
    EXPECT_TRUE(runEventLoopUntil([&source] { return source.eventsDelivered == 2; }));
}

TEST(EventSourceWatcherTest, DispatchesBeforeTheLoopBlocks)
{
    // Without a descriptor only the loop's about-to-block hook can deliver,
    // like events a reply left in the backend's queue.
    PipeEventSource source(false);
    const EventSourceWatcher watcher(source);

    source.sendEvent();
    ASSERT_TRUE(runEventLoopUntil([&source] { return source.eventsDelivered > 0; }));
    QCoreApplication::processEvents();

    EXPECT_EQ(source.eventsDelivered, 1);
}

TEST(EventSourceWatcherTest, NothingIsDispatchedOnceTheWatcherIsGone)
{
    PipeEventSource source(true);
    {
        const EventSourceWatcher watcher(source);
    }

    // A watched source beside it: once its event is in, the loop has both
    // seen a readable descriptor and been about to block.
    PipeEventSource watched(true);
    const EventSourceWatcher watcher(watched);

    source.sendEvent();
    watched.sendEvent();
    ASSERT_TRUE(runEventLoopUntil([&watched] { return watched.eventsDelivered == 1; }));

    EXPECT_EQ(source.dispatches, 0);
}

} // namespace
} // namespace corvella
