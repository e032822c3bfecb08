/*
 * Picks the text shown for a slot and compares snapshots field by field.
 */
#include "windows/SlotSnapshot.h"

#include "windows/TextComparison.h"

namespace corvella {

std::string SlotSnapshot::displayTitle() const
{
    auto trimmedTitle = text::trimmed(title);
    // A title with nothing left after trimming gives way to appName, which is returned untrimmed.
    return trimmedTitle.empty() ? appName : trimmedTitle;
}

bool operator==(const SlotSnapshot& a, const SlotSnapshot& b)
{
    // Texts are compared last, only once all other fields agree.
    return a.id == b.id && a.slotNumber == b.slotNumber && a.pid == b.pid && a.plannedCell == b.plannedCell
           && a.actualFrame == b.actualFrame && a.isFocused == b.isFocused
           && text::canonicallyEqual(a.bundleID, b.bundleID) && text::canonicallyEqual(a.appName, b.appName)
           && text::canonicallyEqual(a.title, b.title);
}

} // namespace corvella
