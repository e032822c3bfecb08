/*
 * Looks the screen up afresh on each call, and answers 1 while Qt has no screen.
 */
#include "ui/design/QtScreenScale.h"

#include <QScreen>

#include "ui/design/QtGeometry.h"

namespace corvella {

double QtScreenScale::devicePixelRatio(const std::string& connectorName) const
{
    const QScreen* screen = QtGeometry::screenNamed(connectorName);
    return screen != nullptr ? screen->devicePixelRatio() : 1;
}

} // namespace corvella
