#include "app/UpdateChecker.h"

#include <QCoreApplication>

namespace corvella {

std::string UpdateChecker::runningVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? std::string("1.0.0") : version.toStdString();
}

} // namespace corvella
