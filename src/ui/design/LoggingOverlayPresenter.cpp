/*
 * Writes each overlay request to the debug log instead of drawing a panel, apart from a badge
 * request without slots, which leaves no trace.
 */
#include "ui/design/LoggingOverlayPresenter.h"

#include <QString>

#include "windows/Logging.h"

namespace corvella {

namespace {

const QLoggingCategory& overlayLog()
{
    // Created on the first call and kept for the process; the log macros take this function itself
    // and call it for the category.
    static const QLoggingCategory& category = makeLogCategory("overlay");
    return category;
}

} // namespace

void LoggingOverlayPresenter::showHUD(const SpatialHUDMessage& message, const DisplayInfo& display)
{
    qCDebug(overlayLog).noquote() << "HUD on" << QString::fromStdString(display.name) << ":"
                                  << QString::fromStdString(message.title) << "/"
                                  << QString::fromStdString(message.subtitle);
}

void LoggingOverlayPresenter::flashSlotBadges(const std::vector<SlotSnapshot>& slots, const Rect&)
{
    if (slots.empty()) {
        return;
    }
    qCDebug(overlayLog) << "slot badges for" << slots.size() << "windows";
}

void LoggingOverlayPresenter::dismissAll()
{
    qCDebug(overlayLog) << "overlays dismissed";
}

} // namespace corvella
