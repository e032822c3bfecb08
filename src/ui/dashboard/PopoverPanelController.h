#pragma once

#include "state/CorvellaStore.h"
#include "state/PopoverPanel.h"

namespace corvella {

// The dashboard panel's controller. The panel itself is not built yet: open
// and close keep the state and call the callbacks, and nothing is shown.
class PopoverPanelController final : public PopoverPanel {
public:
    // The store must outlive the controller.
    explicit PopoverPanelController(CorvellaStore& store);

    bool isOpen() const override { return isOpen_; }
    void open(std::optional<Rect> statusItemGeometry, PopoverViewMode viewMode, bool studioOpen) override;
    void close() override;
    void resizeKeepingTopRightPinned(PopoverViewMode viewMode, bool studioOpen) override;

private:
    CorvellaStore& store_;
    bool isOpen_ = false;
};

} // namespace corvella
