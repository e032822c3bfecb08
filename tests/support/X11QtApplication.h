#pragma once

#include <gtest/gtest.h>

#include <QByteArray>

#include <functional>
#include <memory>
#include <utility>

#include "X11Session.h"

// A private X server without a window manager and a Qt application on it,
// made before the first test of a program and destroyed after the last. A
// test program registers it once:
//
//     auto* const environment = corvella::x11::testing::addX11QtApplication<QApplication>();

namespace corvella::x11::testing {

template <typename Application>
class X11QtApplicationEnvironment final : public ::testing::Environment {
public:
    // `prepare` runs once the session has set HOME and the XDG folders, before
    // the application is made.
    explicit X11QtApplicationEnvironment(std::function<void()> prepare)
        : prepare_(std::move(prepare))
    {
    }

    void SetUp() override
    {
        session = std::make_unique<X11Session>(X11Session::Options{.windowManager = false});
        if (prepare_) {
            prepare_();
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        application = std::make_unique<Application>(argc_, argv_);
    }

    void TearDown() override
    {
        application.reset();
        session.reset();
    }

    std::unique_ptr<X11Session> session;
    std::unique_ptr<Application> application;

private:
    std::function<void()> prepare_;
    // The application keeps references to both for its lifetime.
    int argc_ = 1;
    char programName_[16] = "corvella_tests";
    char* argv_[2] = {programName_, nullptr};
};

template <typename Application>
X11QtApplicationEnvironment<Application>* addX11QtApplication(std::function<void()> prepare = {})
{
    auto* environment = new X11QtApplicationEnvironment<Application>(std::move(prepare));
    ::testing::AddGlobalTestEnvironment(environment);
    return environment;
}

} // namespace corvella::x11::testing
