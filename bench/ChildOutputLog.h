#pragma once

#include <cstdio>
#include <filesystem>

#include "TemporaryFolder.h"

// Sends what the programs started from here print (font warnings, debug lines,
// window-manager notices) to a log file instead of the terminal, so that the
// benchmark's own report stays readable. Every child inherits descriptors 1
// and 2, so the redirect covers programs started by the session helpers too.

namespace corvella::bench {

class ChildOutputLog {
public:
    // Points descriptors 1 and 2 at the log; the report and error streams
    // keep the original ones.
    ChildOutputLog();
    // Points the descriptors back and removes the log.
    ~ChildOutputLog();
    ChildOutputLog(const ChildOutputLog&) = delete;
    ChildOutputLog& operator=(const ChildOutputLog&) = delete;

    std::FILE* report() const { return report_; }
    std::FILE* errors() const { return errors_; }
    // Copies the log to the error stream, for a run that failed.
    void showLog() const;

private:
    x11::testing::TemporaryFolder folder_;
    std::filesystem::path file_;
    std::FILE* report_ = nullptr;
    std::FILE* errors_ = nullptr;
};

} // namespace corvella::bench
