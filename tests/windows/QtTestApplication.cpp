#include <gtest/gtest.h>

#include <QGuiApplication>

#include <memory>

// One Qt application object for the whole test program, on the offscreen
// platform so that no test reaches a real display. The key filters of
// shortcut capture are installed on it.

namespace corvella {
namespace {

class QtApplicationEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }

    void TearDown() override { application_.reset(); }

private:
    // QGuiApplication keeps references to both for its lifetime.
    int argc_ = 1;
    char programName_[23] = "corvella_windows_tests";
    char* argv_[2] = {programName_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
} // namespace corvella
