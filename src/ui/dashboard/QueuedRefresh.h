#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace corvella {

// A view's refresh, run from the event loop rather than inside whatever
// changed the store: a command sent from a click may change what the view
// shows, and the clicked widget must outlive its own handler. Requests made
// before the refresh runs share one queued call, so it runs at most once per
// event-loop turn. While a hold is alive (one of the view's menus, dialogs
// or drags is open, whose nested event loop would run queued calls) the
// refresh waits, and runs queued once the last hold is released.
//
// Main thread only.
class QueuedRefresh final : public QObject {
    Q_OBJECT

public:
    // Keeps the refresh waiting while it exists. Moving hands the hold on;
    // releasing it after the refresh is gone does nothing.
    class Hold {
    public:
        Hold() = default;
        ~Hold() { release(); }
        Hold(Hold&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        void release();

    private:
        friend class QueuedRefresh;
        explicit Hold(QueuedRefresh* owner) : owner_(owner) {}

        QPointer<QueuedRefresh> owner_;
    };

    explicit QueuedRefresh(std::function<void()> refresh, QObject* parent = nullptr);

    // Asks for one refresh after the current event-loop turn.
    void request();
    // Whether a refresh was asked for and has not run yet.
    bool isPending() const { return wanted_; }

    Hold hold();
    bool isHeld() const { return holds_ > 0; }

private:
    void post();
    void run();
    void releaseHold();

    std::function<void()> refresh_;
    bool wanted_ = false;
    bool posted_ = false;
    int holds_ = 0;
};

} // namespace corvella
