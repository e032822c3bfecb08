#include <QCoreApplication>

#include "support/QtTestApplication.h"

// The timers, socket notifiers and the event-loop hook under test need an
// application object.
[[maybe_unused]] static const auto* const environment = corvella::testing::addQtApplication<QCoreApplication>();
