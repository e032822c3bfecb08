#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

// One Qt application object for the whole test program: the timers, socket
// notifiers and the event-loop hook under test need one.

namespace corvella {
namespace {

class QtApplicationEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    // QCoreApplication keeps references to both for its lifetime.
    int argc_ = 1;
    char programName_[26] = "corvella_app_shell_tests";
    char* argv_[2] = {programName_, nullptr};
    std::unique_ptr<QCoreApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
} // namespace corvella
