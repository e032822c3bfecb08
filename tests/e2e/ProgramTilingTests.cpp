#include <csignal>
#include <vector>

#include "ProgramSession.h"

namespace corvella::x11::testing {
namespace {

using ProgramTiling = ProgramSession;

// Two fallback periods of 2.5 s, and a little more.
constexpr auto twoFallbackPeriods = std::chrono::milliseconds(5500);

// Where the xterms end up in the adaptive grid with the default gap and
// margin of 8: each xterm short of its cell by what its 6 x 13 character
// steps leave (openbox's frame adds 2 x 25), and every row, and the block of
// rows, centred in the work area again.
//
// Four in a 1280 x 984 work area below a 40-pixel dock: cells of 628 x 480 at
// x 8 and 644, y 48 and 536.
const std::vector<Rect> fourBelowTheDock{
    {12, 57, 624, 471}, {644, 57, 624, 471}, {12, 536, 624, 471}, {644, 536, 624, 471}};
// Four on the whole 1280 x 1024 screen: cells of 628 x 500 at y 8 and 516.
const std::vector<Rect> fourOnTheScreen{
    {12, 11, 624, 497}, {644, 11, 624, 497}, {12, 516, 624, 497}, {644, 516, 624, 497}};
// Five on the whole screen: three cells of 416 x 500 over two of 628 x 500.
const std::vector<Rect> fiveOnTheScreen{
    {11, 11, 414, 497}, {433, 11, 414, 497}, {855, 11, 414, 497}, {12, 516, 624, 497}, {644, 516, 624, 497}};

TEST_F(ProgramTiling, TheTileHotKeyArrangesFourXtermsThatAutomaticTilingOffLeftAlone)
{
    storeSettings(false);
    // A dock along the top keeps the work area apart from the screen.
    session->testClient().open("dock panel 40", session->probe());
    ASSERT_TRUE(waitUntil([&] { return session->probe().workArea().value_or(Rect{}).y == 40; }));
    const auto xterms = openXterms(4);
    const ChildProcess& program = startProgram();
    ASSERT_TRUE(waitUntilObserving(program, xterms));

    const auto untouched = frames(xterms);
    EXPECT_FALSE(waitUntil([&] { return frames(xterms) != untouched; }, twoFallbackPeriods))
        << "a window moved while automatic tiling was off";

    ASSERT_TRUE(session->run({"xdotool", "key", "ctrl+alt+6"}));
    EXPECT_TRUE(waitUntilAt(xterms, fourBelowTheDock)) << framesMismatch(xterms, fourBelowTheDock);
}

TEST_F(ProgramTiling, RestartedWithAutomaticTilingOnItRetilesByItselfWhenAFifthXtermOpens)
{
    storeSettings(false);
    auto xterms = openXterms(4);
    ChildProcess& first = startProgram();
    ASSERT_TRUE(waitUntilObserving(first, xterms));
    first.sendSignal(SIGTERM);
    ASSERT_EQ(first.waitForExit(std::chrono::seconds(10)), 0);

    storeSettings(true);
    startProgram();
    ASSERT_TRUE(waitUntilAt(xterms, fourOnTheScreen)) << framesMismatch(xterms, fourOnTheScreen);

    xterms.push_back(openXterm(5));
    EXPECT_TRUE(waitUntilAt(xterms, fiveOnTheScreen)) << framesMismatch(xterms, fiveOnTheScreen);
}

} // namespace
} // namespace corvella::x11::testing
