// The check of the layers' includes that the build runs (src/CheckLayers.cmake):
// on a tree of one source it refuses each kind of crossing, naming the file,
// and lets the includes that keep the layers pass; the real sources pass.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TemporaryFolder.h"

namespace corvella::x11::testing {
namespace {

namespace fs = std::filesystem;

// What one run of the check gave: how it ended and what it wrote to its log.
struct CheckResult {
    // An empty optional compares unequal to 0, so a run without a status can never count as a
    // pass.
    std::optional<int> status;
    std::string output;
};

CheckResult checkLayers(const fs::path& sources)
{
    // The log gets a folder apart from `sources`, so the check does not find it among the files it
    // examines. The folder lives until the function returns, and the log is read before that.
    const TemporaryFolder logFolder;
    const fs::path log = logFolder.path() / "check.log";
    // CMake's script mode sees only the variables defined before -P, so both -D arguments come
    // first. The layer order is joined to "-DLAYERS=" as adjacent literals, which requires the
    // macro to be a string literal.
    ChildProcess check({CORVELLA_CMAKE, "-DSOURCE_DIR=" + sources.string(), "-DLAYERS=" CORVELLA_LAYER_ORDER, "-P",
                        std::string(CORVELLA_SOURCE_DIR) + "/src/CheckLayers.cmake"},
                       {.outputFile = log});
    // The log is read only after this wait, when the check has finished writing.
    const std::optional<int> status = check.waitForExit(std::chrono::seconds(30));
    return {status, readFile(log)};
}

// One source file that makes up a whole tree, with the answer expected for it.
struct SourceCase {
    // The first folder decides the layer the file counts in: core/Grid.cpp is judged as part of
    // core.
    std::string file;  // under src/
    std::string text;
    // What the check says of the file; empty when it passes.
    std::string fault;
};

TEST(LayerCheck, RefusesEveryCrossingOfTheLayersAndNothingElse)
{
    // These texts are searched for literally in the output, so a change of wording in the check
    // needs the same change here.
    const std::string backendFault = "only platform/PlatformFactory.cpp includes a backend's headers";
    const std::string x11Fault = "only the X11 backend and ui/X11NativeWindows.cpp include X11 headers";
    const std::string nativeFault = "only ui/X11NativeWindows.cpp asks Qt for native windows or values";
    // The headers named in these texts do not exist in the temporary tree; passing cases show that
    // the check judges the include lines alone. The rules are tried from both sides: xcb/xcb.h
    // passes in platform/x11/Reader.cpp and is refused in ui/dashboard/Panel.cpp.
    const SourceCase cases[] = {
        {"windows/Worker.cpp", "#include \"platform/Screens.h\"\n#include \"windows/Worker.h\"\n", ""},
        {"app/Main.cpp", "#include \"ui/NativeWindows.h\"\n#include \"core/Grid.h\"\n", ""},
        {"core/Grid.cpp", "#include \"windows/WindowWorker.h\"\n", "the layer core includes the higher layer windows"},
        {"state/Store.h", "#  include \"ui/dashboard/View.h\"\n", "the layer state includes the higher layer ui"},
        {"platform/x11/Reader.cpp", "#include \"windows/Logging.h\"\n",
         "the layer platform includes the higher layer windows"},
        {"ui/View.cpp", "#include \"../platform/x11/X11Platform.h\"\n", "includes are named from src/"},
        {"platform/Factory.cpp", "#include \"x11/X11Platform.h\"\n", "includes are named from src/"},

        // The backends' headers: their own, and the factory's.
        {"platform/PlatformFactory.cpp", "#include \"platform/sim/SimulatedPlatform.h\"\n"
                                         "#include \"platform/x11/X11Platform.h\"\n", ""},
        {"platform/x11/Reader.cpp", "#include \"platform/x11/XcbConnection.h\"\n#include \"platform/Screens.h\"\n", ""},
        {"windows/Worker.cpp", "#include \"platform/sim/SimulatedDesktop.h\"\n", backendFault},
        {"app/Application.cpp", "#include \"platform/x11/X11Platform.h\"\n", backendFault},
        {"platform/sim/Desktop.cpp", "#include \"platform/x11/X11Words.h\"\n", backendFault},
        {"platform/Words.cpp", "#include \"platform/sim/SimWords.h\"\n", backendFault},

        // X11 and Qt's native interface: the X11 backend and the views' X11 file.
        {"platform/x11/Reader.cpp", "#include <xcb/xcb.h>\n#include <xcb/randr.h>\n", ""},
        {"ui/X11NativeWindows.cpp",
         "#include <xcb/xcb.h>\n#include <QtGui/qguiapplication_platform.h>\n"
         "auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();\n"
         "const auto native = xcb_window_t(window.winId());\n",
         ""},
        {"ui/dashboard/Panel.cpp", "#include <xcb/xcb.h>\n", x11Fault},
        {"windows/Keys.cpp", "#include <X11/Xlib.h>\n", x11Fault},
        {"ui/design/Probe.cpp", "#include <QtGui/qguiapplication_platform.h>\n",
         "only ui/X11NativeWindows.cpp includes Qt's platform headers"},
        {"ui/design/Probe.cpp", "#include <QtGui/qpa/qplatformnativeinterface.h>\n",
         "only ui/X11NativeWindows.cpp includes Qt's platform headers"},
        {"ui/design/Probe.cpp", "    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();\n",
         nativeFault},
        {"app/Application.cpp", "    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();\n",
         nativeFault},
        {"ui/design/Background.cpp", "    const auto native = window.winId();\n", nativeFault},
        {"ui/dashboard/Keys.cpp", "    return (event.nativeModifiers() & 0x2) != 0;\n", nativeFault},
        {"ui/dashboard/Keys.cpp", "    // Qt's winId() would make a native window.\n", ""},
        // Shortcut capture reads X key codes through the key-code table.
        {"windows/Capture.cpp", "    const auto key = KeyCodeTable::macFromX11(event.nativeScanCode());\n", ""},
    };
    for (const SourceCase& c : cases) {
        // A new tree for each case, so that a crossing from an earlier case cannot fail a later
        // one.
        const TemporaryFolder sources;
        writeFile(sources.path() / c.file, c.text);
        const CheckResult result = checkLayers(sources.path());
        if (c.fault.empty()) {
            EXPECT_EQ(result.status, 0) << c.file << " passes\n" << result.output;
        } else {
            // A failing status alone could have another cause, so the search below also asks for
            // the exact complaint.
            EXPECT_NE(result.status, 0) << c.file << " fails";
            // For core/Grid.cpp this is the temporary folder's path followed by "/core/Grid.cpp:
            // the layer core includes the higher layer windows". It is looked for anywhere in the
            // output, so CMake may print its own text around it.
            const std::string line = (sources.path() / c.file).string() + ": " + c.fault;
            EXPECT_NE(result.output.find(line), std::string::npos) << line << "\n" << result.output;
        }
    }
}

TEST(LayerCheck, TheSourcesKeepTheirLayers)
{
    // The src folder itself is passed, not the folder above it, since the layers are the first
    // folders below the root given. The temporary trees above stand in for the same folder.
    const CheckResult result = checkLayers(fs::path(CORVELLA_SOURCE_DIR) / "src");
    EXPECT_EQ(result.status, 0) << result.output;
}

} // namespace
} // namespace corvella::x11::testing
