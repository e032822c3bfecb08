#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace corvella {

// A call made later from the event loop, once however often it is asked for
// in the meantime. The settings views make every change that deletes widgets
// this way, since a widget must never be deleted inside its own event handler
// (a row's button may remove its own row, a click on the sidebar replaces the
// pane).
//
// While a modal dialog runs its own event loop the call waits until the
// dialog has gone: the control that opened it is still inside its handler
// below that loop, and queued calls run inside it.
//
// Main thread only. Nothing is called once `context` is destroyed.
class DeferredCall {
public:
    DeferredCall(QObject& context, std::function<void()> call);

    DeferredCall(const DeferredCall&) = delete;
    DeferredCall& operator=(const DeferredCall&) = delete;

    void request();
    bool isPending() const { return isPending_; }

private:
    void queue();
    void run();

    QObject& context_;
    std::function<void()> call_;
    bool isPending_ = false;
    QPointer<QObject> awaitedDialog_;
};

} // namespace corvella
