#pragma once

#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>

// One Qt application object for a whole test program, made before the first
// test and destroyed after the last, on the offscreen platform so that no test
// reaches a real display. A test program registers it once:
//
//     const auto* environment = corvella::testing::addQtApplication<QApplication>();

namespace corvella::testing {

template <typename Application>
class QtApplicationEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<Application>(argc_, argv_);
    }

    void TearDown() override { application_.reset(); }

private:
    // The application keeps references to both for its lifetime.
    int argc_ = 1;
    char programName_[16] = "corvella_tests";
    char* argv_[2] = {programName_, nullptr};
    std::unique_ptr<Application> application_;
};

template <typename Application>
::testing::Environment* addQtApplication()
{
    return ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment<Application>);
}

} // namespace corvella::testing
