/*
 * Opens overlapping xterms and checks on the display when the program moves them: not while
 * automatic tiling is off, at once on its hot key, and unasked when automatic tiling is on.
 */
#include <csignal>

#include "ProgramSession.h"

namespace corvella::x11::testing {
namespace {

using ProgramTiling = ProgramSession;

// Two fallback periods of 2.5 s, and a little more.
constexpr auto twoFallbackPeriods = std::chrono::milliseconds(5500);

TEST_F(ProgramTiling, TheTileHotKeyArrangesFourXtermsThatAutomaticTilingOffLeftAlone)
{
    storeSettings(false);
    // A dock along the top keeps the work area apart from the screen.
    session->testClient().open("dock panel 40", session->probe());
    // A missing work area counts as an empty Rect, whose y is not 40, so the poll goes on until
    // the dock's strip is taken off.
    ASSERT_TRUE(waitUntil([&] { return session->probe().workArea().value_or(Rect{}).y == 40; }));
    const auto xterms = openXterms(4);
    const ChildProcess& program = startProgram();
    ASSERT_TRUE(waitUntilObserving(program, xterms));

    const auto untouched = frames(xterms);
    // Success means that the full 5.5 s passed without any frame changing.
    EXPECT_FALSE(waitUntil([&] { return frames(xterms) != untouched; }, twoFallbackPeriods))
        << "a window moved while automatic tiling was off";

    ASSERT_TRUE(session->run({"xdotool", "key", "ctrl+alt+6"}));
    EXPECT_TRUE(waitUntilTiled(xterms)) << tilingMismatch(xterms);
}

TEST_F(ProgramTiling, RestartedWithAutomaticTilingOnItRetilesByItselfWhenAFifthXtermOpens)
{
    storeSettings(false);
    auto xterms = openXterms(4);
    ChildProcess& first = startProgram();
    ASSERT_TRUE(waitUntilObserving(first, xterms));
    first.sendSignal(SIGTERM);
    // The first program has to be gone before the next start, as two cannot share the display.
    ASSERT_EQ(first.waitForExit(std::chrono::seconds(10)), 0);

    storeSettings(true);
    // No wait for the log is needed: the tiling itself shows that the program is up.
    startProgram();
    ASSERT_TRUE(waitUntilTiled(xterms)) << tilingMismatch(xterms);

    xterms.push_back(openXterm(5));
    EXPECT_TRUE(waitUntilTiled(xterms)) << tilingMismatch(xterms);
}

} // namespace
} // namespace corvella::x11::testing
