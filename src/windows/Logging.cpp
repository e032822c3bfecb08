#include "windows/Logging.h"

#include <deque>
#include <mutex>
#include <string>

#include "platform/ApplicationIdentifier.h"

namespace corvella {

const QLoggingCategory& makeLogCategory(std::string_view component)
{
    // QLoggingCategory keeps the pointer to its name, so names live as long as
    // their categories: both stay in node-stable storage until exit.
    struct Entry {
        std::string name;
        QLoggingCategory category;
        // Routine events are logged at debug level, which stays off unless
        // QT_LOGGING_RULES asks for it.
        explicit Entry(std::string categoryName)
            : name(std::move(categoryName)), category(name.c_str(), QtInfoMsg)
        {
        }
    };
    static std::mutex mutex;
    static std::deque<Entry> entries;
    const std::string name = std::string(applicationIdentifier) + "." + std::string(component);
    const std::lock_guard lock(mutex);
    for (const auto& entry : entries) {
        if (entry.name == name) {
            return entry.category;
        }
    }
    return entries.emplace_back(name).category;
}

const QLoggingCategory& windowsLog()
{
    static const QLoggingCategory& category = makeLogCategory("windows");
    return category;
}

const QLoggingCategory& workerLog()
{
    static const QLoggingCategory& category = makeLogCategory("worker");
    return category;
}

const QLoggingCategory& observerLog()
{
    static const QLoggingCategory& category = makeLogCategory("observer");
    return category;
}

const QLoggingCategory& hotkeyLog()
{
    static const QLoggingCategory& category = makeLogCategory("hotkey");
    return category;
}

} // namespace corvella
