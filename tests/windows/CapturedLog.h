#pragma once

#include <QtGlobal>

#include <string>
#include <string_view>
#include <vector>

namespace corvella {

// Captures the log lines written while it lives (one at a time), with the
// debug lines of our categories switched on.
class CapturedLog {
public:
    struct Line {
        QtMsgType type;
        std::string category;
        std::string text;
    };

    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // The texts of the lines of one level in one category ("observer").
    std::vector<std::string> texts(QtMsgType type, std::string_view component) const;
    bool contains(QtMsgType type, std::string_view component, std::string_view text) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::vector<Line> lines_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace corvella
