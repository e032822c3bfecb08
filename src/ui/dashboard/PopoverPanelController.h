#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/Geometry.h"
#include "platform/ObserverToken.h"
#include "state/CorvellaStore.h"
#include "state/PopoverPanel.h"

namespace corvella {

class CorvellaDashboardView;
class FloatingPopoverPanel;
class OutsidePressMonitor;
class PopoverKeyFilter;

// The dashboard panel's controller. It builds the panel and its dashboard
// once, sized for the store's mode and drawer, and reuses them for every
// opening; closing only hides the panel.
//
// While open it watches for its dismissal: Escape and Ctrl+comma anywhere in
// the application (the latter then calls onOpenSettingsShortcut), and every
// press outside our windows, unless it lies on the status item given to
// open(): that click toggles the panel itself. Each closes from a queued
// call, just after the event. Losing the focus never closes it: the
// dashboard's own commands activate other applications.
//
// A tray icon has no highlight to show while the panel is open, so nothing
// stands in for one.
//
// Main thread only; the store and the monitor must outlive the controller.
class PopoverPanelController final : public PopoverPanel {
public:
    // `compositorRunning` is asked at construction and at every opening
    // (NativeWindows::compositorRunning in the
    // program).
    PopoverPanelController(CorvellaStore& store, OutsidePressMonitor& outsidePresses,
                           std::function<bool()> compositorRunning);
    ~PopoverPanelController() override;
    PopoverPanelController(const PopoverPanelController&) = delete;
    PopoverPanelController& operator=(const PopoverPanelController&) = delete;

    bool isOpen() const override { return isOpen_; }
    void open(std::optional<Rect> statusItemGeometry, PopoverViewMode viewMode, bool studioOpen) override;
    void close() override;
    void resizeKeepingTopRightPinned(PopoverViewMode viewMode, bool studioOpen) override;

    FloatingPopoverPanel& panel() const { return *panel_; }
    CorvellaDashboardView& dashboard() const { return *dashboard_; }

private:
    void installDismissMonitors();
    void removeDismissMonitors();
    void handleOutsidePress();
    void closeSoon(bool thenOpenSettings);

    CorvellaStore& store_;
    OutsidePressMonitor& outsidePresses_;
    std::function<bool()> compositorRunning_;
    std::unique_ptr<FloatingPopoverPanel> panel_;
    CorvellaDashboardView* dashboard_;
    std::optional<Rect> anchor_;
    std::unique_ptr<PopoverKeyFilter> keyFilter_;
    std::optional<ObserverToken> outsidePressToken_;
    bool isOpen_ = false;
};

} // namespace corvella
