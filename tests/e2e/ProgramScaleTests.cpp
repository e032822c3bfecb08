// The default gap and outer margin of 8 points on desktops of different
// density. Qt takes the density from the Xft.dpi resource (and, while
// running, from Xft/DPI of a settings daemon): 96 is 1 pixel per point, 144 is
// 1.5 and 192 is 2. Expected frames are worked out by hand for the 1280 ×
// 1024 screen, which openbox leaves whole as the work area.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramSession.h"
#include "app/UserDefaults.h"

namespace corvella::x11::testing {
namespace {

// Left to right: which window takes which slot is not the point here.
std::vector<Rect> leftToRight(std::vector<Rect> frames)
{
    std::sort(frames.begin(), frames.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
    return frames;
}

std::string describe(const std::vector<Rect>& frames)
{
    std::ostringstream text;
    for (const Rect& frame : frames) {
        text << " (" << frame.x << ", " << frame.y << ", " << frame.width << ", " << frame.height << ")";
    }
    return text.str();
}

class ProgramScaleSession : public ProgramSession {
protected:
    // Sets the Xft.dpi resource, as desktops at a scale above 100 % do.
    void setFontResolution(int dotsPerInch)
    {
        const auto file = resources_.path() / "resources";
        writeFile(file, "Xft.dpi: " + std::to_string(dotsPerInch) + "\n");
        ASSERT_TRUE(session->run({"xrdb", "-nocpp", "-merge", file.string()}));
    }

    // Two windows of the test client, which take any size they are given, as
    // the only managed application.
    std::vector<OpenedWindow> openTwoClientWindows()
    {
        storeSettings(false);
        UserDefaults defaults(settingsFile());
        defaults.set("EnabledTerminalBundleIDs", std::vector<std::string>{"CorvellaTestClient"});
        TestClient& client = session->testClient();
        return {{client.pid(), client.open("window left 300 200", session->probe())},
                {client.pid(), client.open("window right 300 200", session->probe())}};
    }

    // Presses the tile hot key and waits until the windows stand in
    // `expected`, left to right; else what is off.
    std::string tileInto(const std::vector<OpenedWindow>& windows, const std::vector<Rect>& expected)
    {
        if (!session->run({"xdotool", "key", "ctrl+alt+6"})) {
            return "xdotool failed";
        }
        if (waitUntil([&] { return leftToRight(frames(windows)) == expected; })) {
            return {};
        }
        return "frames" + describe(leftToRight(frames(windows))) + ", expected" + describe(expected);
    }

private:
    TemporaryFolder resources_;
};

struct DensityRow {
    std::string name;
    int dotsPerInch;
    double pixels;                // the default 8 points
    std::vector<Rect> twoCells;   // two windows that fill their cells
};

void PrintTo(const DensityRow& row, std::ostream* out) { *out << row.name; }

class ProgramScale : public ProgramScaleSession, public ::testing::WithParamInterface<DensityRow> {};

TEST_P(ProgramScale, TwoTiledXtermsLieTheDefaultGapApartInPixels)
{
    setFontResolution(GetParam().dotsPerInch);
    storeSettings(false);
    const auto xterms = openXterms(2);
    const ChildProcess& program = startProgram();
    ASSERT_TRUE(waitUntilObserving(program, xterms));

    ASSERT_TRUE(session->run({"xdotool", "key", "ctrl+alt+6"}));

    // xterms keep sizes of whole character cells, so the row of the two is
    // centred on the screen; between them lies exactly the gap.
    const auto apart = [&] {
        const auto placed = leftToRight(frames(xterms));
        return placed[0].y == placed[1].y && placed[1].x - placed[0].maxX() == GetParam().pixels;
    };
    EXPECT_TRUE(waitUntil(apart)) << "frames" << describe(leftToRight(frames(xterms)));
}

TEST_P(ProgramScale, WindowsThatTakeAnySizeFillCellsInsetByTheDefaultMarginInPixels)
{
    setFontResolution(GetParam().dotsPerInch);
    const auto windows = openTwoClientWindows();
    const ChildProcess& program = startProgram();
    ASSERT_TRUE(waitUntilObserving(program, {windows[0]}));

    EXPECT_EQ(tileInto(windows, GetParam().twoCells), "");
}

INSTANTIATE_TEST_SUITE_P(
    Densities, ProgramScale,
    ::testing::Values(DensityRow{"OnePixelPerPoint", 96, 8, {{8, 8, 628, 1008}, {644, 8, 628, 1008}}},
                      DensityRow{"OneAndAHalf", 144, 12, {{12, 12, 622, 1000}, {646, 12, 622, 1000}}},
                      DensityRow{"TwoPixelsPerPoint", 192, 16, {{16, 16, 616, 992}, {648, 16, 616, 992}}}),
    [](const ::testing::TestParamInfo<DensityRow>& row) { return row.param.name; });

using ProgramScaleChange = ProgramScaleSession;

TEST_F(ProgramScaleChange, TheNextPassFollowsTheDensityTheDesktopAnnouncesWhileRunning)
{
    ASSERT_EQ(session->testClient().send("dpi 96"), "published");
    const auto windows = openTwoClientWindows();
    const ChildProcess& program = startProgram();
    ASSERT_TRUE(waitUntilObserving(program, {windows[0]}));
    ASSERT_EQ(tileInto(windows, {{8, 8, 628, 1008}, {644, 8, 628, 1008}}), "");

    ASSERT_EQ(session->testClient().send("dpi 192"), "published");

    EXPECT_EQ(tileInto(windows, {{16, 16, 616, 992}, {648, 16, 616, 992}}), "");
}

} // namespace
} // namespace corvella::x11::testing
