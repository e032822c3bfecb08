#include "platform/x11/X11EventSource.h"

namespace corvella::x11 {

X11EventSource::X11EventSource(std::shared_ptr<X11Context> context)
    : context_(context), desktopObserver_(std::move(context))
{
}

std::optional<int> X11EventSource::fileDescriptor() { return context_->connections->main().fileDescriptor(); }

void X11EventSource::dispatchPending()
{
    // A callback that dispatches again leaves the rest to this loop.
    if (dispatching_) {
        return;
    }
    dispatching_ = true;
    XcbConnection& connection = context_->connections->main();
    bool readSome = true;
    while (readSome) {
        readSome = false;
        while (EventPointer event = connection.nextEvent()) {
            readSome = true;
            context_->router.route(*event);
        }
        // Callbacks run here may queue further events; the loop takes them.
        context_->router.finishBatch();
    }
    dispatching_ = false;
}

} // namespace corvella::x11
