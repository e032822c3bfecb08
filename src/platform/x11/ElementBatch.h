#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/x11/DesktopLook.h"
#include "platform/x11/ElementReads.h"
#include "platform/x11/HeldRequests.h"

namespace corvella::x11 {

struct X11Context;

// A batch of calls on one thread: what its element calls have read, the
// requests they hold, which go out when the batch ends, and the look at the
// desktop its other calls answer from. A call made outside any batch is a
// batch of its own, which ends with the call.
class ElementBatch {
public:
    ElementBatch(X11Context& context, ElementReads::Extent extent) : reads(extent), context_(context) {}
    ~ElementBatch();
    ElementBatch(const ElementBatch&) = delete;
    ElementBatch& operator=(const ElementBatch&) = delete;

    ElementReads reads;
    HeldRequests held;
    DesktopLook look;

private:
    X11Context& context_;
};

// The batch each thread has open, if any.
class ElementBatches {
public:
    // The calling thread's open batch; null when it has none.
    ElementBatch* current();
    // Opens a batch on the calling thread; false when one is open there
    // already, which the calls go on counting to.
    bool open(X11Context& context);
    // Ends the calling thread's batch.
    void close();

private:
    std::mutex mutex_;
    std::map<std::thread::id, std::unique_ptr<ElementBatch>> open_;
};

} // namespace corvella::x11
