/*
 * Compares two visible windows field by field, testing numbers and frames before the costlier text
 * comparisons.
 */
#include "windows/VisibleWindow.h"

#include "windows/TextComparison.h"

namespace corvella {

bool operator==(const VisibleWindow& a, const VisibleWindow& b)
{
    return a.id == b.id && a.pid == b.pid && a.frame == b.frame && text::canonicallyEqual(a.bundleID, b.bundleID)
           && text::canonicallyEqual(a.appName, b.appName);
}

} // namespace corvella
