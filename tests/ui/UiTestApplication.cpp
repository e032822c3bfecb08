#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

// One widgets application for the whole test program, on the offscreen
// platform so that no test reaches a real display.

namespace corvella {
namespace {

class QtApplicationEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }

    void TearDown() override { application_.reset(); }

private:
    // QApplication keeps references to both for its lifetime.
    int argc_ = 1;
    char programName_[18] = "corvella_ui_tests";
    char* argv_[2] = {programName_, nullptr};
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
} // namespace corvella
