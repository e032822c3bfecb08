#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace corvella {

// A view's refresh (a rebuild, a replaced pane or step), run from the event
// loop rather than inside whatever changed the store: a command sent from a
// click may change what the view shows, and the clicked widget must outlive
// its own handler. Requests made before the refresh runs share one queued
// call, so it runs at most once per event-loop turn.
//
// Queued calls still run inside nested event loops, under the handler that
// opened them, so the refresh waits for two kinds of them: while a hold is
// alive (the view's own menu or drag is open) it runs queued once the last
// hold is released, and while a modal dialog is open (one a command of the
// view may have opened, such as an application chooser) it runs queued once
// the dialog is gone.
//
// Main thread only. Nothing is called once the refresh is destroyed.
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
    // Whether a modal dialog is open; the refresh is posted again once it has gone.
    bool awaitModalDialog();

    std::function<void()> refresh_;
    bool wanted_ = false;
    bool posted_ = false;
    int holds_ = 0;
    QPointer<QObject> awaitedDialog_;
};

} // namespace corvella
