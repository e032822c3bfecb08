/*
 * Collects Qt log messages in memory so that a test can check them. Construction switches on debug
 * output and replaces the installed message handler with a static one; Qt hands that handler no
 * object, so it finds the live instance through a file-level pointer. Messages are stored and not
 * passed on to the earlier handler, which destruction puts back.
 */
#include "CapturedLog.h"

#include <QLoggingCategory>
#include <QString>

#include <algorithm>

#include "platform/ApplicationIdentifier.h"

namespace corvella {

namespace {

CapturedLog* current = nullptr;

std::string categoryName(std::string_view component)
{
    return std::string(applicationIdentifier) + "." + std::string(component);
}

} // namespace

CapturedLog::CapturedLog()
{
    QLoggingCategory::setFilterRules(QString::fromStdString(categoryName("*") + ".debug=true"));
    // Set before the handler goes in, so that the first message it receives already has an
    // instance to go to.
    current = this;
    previous_ = qInstallMessageHandler(&CapturedLog::handle);
}

CapturedLog::~CapturedLog()
{
    qInstallMessageHandler(previous_);
    current = nullptr;
    QLoggingCategory::setFilterRules(QString());
}

void CapturedLog::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (current != nullptr) {
        current->lines_.push_back({type, context.category != nullptr ? context.category : "", message.toStdString()});
    }
}

std::vector<std::string> CapturedLog::texts(QtMsgType type, std::string_view component) const
{
    const std::string category = categoryName(component);
    std::vector<std::string> result;
    for (const auto& line : lines_) {
        if (line.type == type && line.category == category) {
            result.push_back(line.text);
        }
    }
    return result;
}

bool CapturedLog::contains(QtMsgType type, std::string_view component, std::string_view text) const
{
    const auto matching = texts(type, component);
    return std::find(matching.begin(), matching.end(), text) != matching.end();
}

} // namespace corvella
