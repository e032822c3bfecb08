#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TemporaryFolder.h"
#include "X11Session.h"
#include "core/Geometry.h"

namespace corvella::x11::testing {

// The real program in a private X session of its own, with openbox and the
// xterms a test opens, and no tray host unless a test asks for one: the
// program must work without one.
// The program's output goes to a log file per start, shown when a test fails.
class ProgramSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The session a test runs in.
    virtual X11Session::Options sessionOptions() const { return {}; }

    // The program's settings file in this session's XDG_CONFIG_HOME.
    std::filesystem::path settingsFile() const;
    // Stores the two settings these tests start from, through the program's
    // own settings domain.
    void storeSettings(bool automaticTiling);

    // Starts the program; it runs until the test ends or stops it. The
    // environment changes are env(1)'s arguments ("-u NAME", "NAME=value").
    ChildProcess& startProgram(const std::vector<std::string>& environmentChanges = {});
    // What the program has written to standard output and error so far.
    std::string output(const ChildProcess& program) const;
    // Waits until the program observes every one of the xterms, which it does
    // as the last step of its start, after its hot keys are grabbed.
    bool waitUntilObserving(const ChildProcess& program, const std::vector<OpenedWindow>& xterms);

    // Opens xterms of different sizes at different places, each titled by its
    // number.
    std::vector<OpenedWindow> openXterms(int count);
    OpenedWindow openXterm(int number);
    std::vector<Rect> frames(const std::vector<OpenedWindow>& xterms);

    // Empty when each of `expected` is the frame of exactly one of the xterms
    // (in any order) and no xterm stands elsewhere; else what is off.
    std::string framesMismatch(const std::vector<OpenedWindow>& xterms, const std::vector<Rect>& expected);
    bool waitUntilAt(const std::vector<OpenedWindow>& xterms, const std::vector<Rect>& expected);
    // The xterm whose frame is `frame`, if any.
    std::optional<xcb_window_t> xtermAt(const std::vector<OpenedWindow>& xterms, const Rect& frame);

    std::unique_ptr<X11Session> session;

private:
    struct Run {
        std::unique_ptr<ChildProcess> process;
        std::filesystem::path log;
    };

    const Run& runOf(const ChildProcess& program) const;

    TemporaryFolder logFolder_;
    std::vector<Run> runs_;
};

} // namespace corvella::x11::testing
