#pragma once

#include <QLoggingCategory>

#include "windows/Logging.h"

namespace corvella {

// The controller's log category ("<identifier>.controller").
inline const QLoggingCategory& controllerLog()
{
    static const QLoggingCategory& category = makeLogCategory("controller");
    return category;
}

} // namespace corvella
