#include <QGuiApplication>

#include "support/QtTestApplication.h"

// The key filters of shortcut capture are installed on this application.
[[maybe_unused]] static const auto* const environment = corvella::testing::addQtApplication<QGuiApplication>();
