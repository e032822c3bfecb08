#pragma once

#include <QLoggingCategory>

#include <string_view>

// The log categories of the window-system layer, each named after the
// application identifier ("<identifier>.windows" and so on), so that
// QT_LOGGING_RULES="<identifier>.*.debug=true" shows the routine events.

namespace corvella {

Q_DECLARE_LOGGING_CATEGORY(windowsLog)
Q_DECLARE_LOGGING_CATEGORY(workerLog)
Q_DECLARE_LOGGING_CATEGORY(observerLog)
Q_DECLARE_LOGGING_CATEGORY(hotkeyLog)

// A category "<identifier>.<component>", made once and kept for the process.
const QLoggingCategory& makeLogCategory(std::string_view component);

} // namespace corvella
