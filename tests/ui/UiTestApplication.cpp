/*
 * Registers the QApplication these tests need, before `main` begins.
 */
#include <QApplication>

#include "support/QtTestApplication.h"

[[maybe_unused]] static const auto* const environment = corvella::testing::addQtApplication<QApplication>();
