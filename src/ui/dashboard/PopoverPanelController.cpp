#include "ui/dashboard/PopoverPanelController.h"

namespace corvella {

PopoverPanelController::PopoverPanelController(CorvellaStore& store)
    : store_(store)
{
}

void PopoverPanelController::open(std::optional<Rect>, PopoverViewMode, bool)
{
    isOpen_ = true;
    if (onOpen) {
        onOpen();
    }
}

void PopoverPanelController::close()
{
    if (!isOpen_) {
        return;
    }
    isOpen_ = false;
    if (onClose) {
        onClose();
    }
}

void PopoverPanelController::resizeKeepingTopRightPinned(PopoverViewMode, bool)
{
}

} // namespace corvella
