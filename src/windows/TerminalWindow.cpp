#include "windows/TerminalWindow.h"

#include <cmath>

namespace corvella {

bool TerminalWindow::isAlreadyIn(const Rect& target, double tolerance) const
{
    const Rect& current = window.frame;
    return std::fabs(current.minX() - target.minX()) <= tolerance
           && std::fabs(current.minY() - target.minY()) <= tolerance
           && std::fabs(current.width - target.width) <= tolerance
           && std::fabs(current.height - target.height) <= tolerance;
}

bool TerminalWindow::place(Accessibility& accessibility, const Rect& target, const QLoggingCategory& logger) const
{
    if (isAlreadyIn(target, placementTolerance)) {
        return true;
    }
    const AXValue position = target.origin();
    const AXValue size = target.size();
    // Position, size, position, size: a window that cannot grow where it
    // stands (it would cross a screen edge) takes the size once it has moved,
    // and one that was clamped while resizing is put back at the target.
    accessibility.setAttributeValue(element, "AXPosition", position);
    const AXError resize1 = accessibility.setAttributeValue(element, "AXSize", size);
    const AXError pos = accessibility.setAttributeValue(element, "AXPosition", position);
    const AXError resize2 = accessibility.setAttributeValue(element, "AXSize", size);
    if (pos == AXError::success && (resize1 == AXError::success || resize2 == AXError::success)) {
        return true;
    }
    qCDebug(logger, "AX placement partial failure for window %u: resize1=%d pos=%d resize2=%d", window.id,
            static_cast<int>(resize1), static_cast<int>(pos), static_cast<int>(resize2));
    return false;
}

} // namespace corvella
