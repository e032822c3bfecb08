/*
 * Runs CMake as a child process and judges it by its exit status and by the files it leaves. One
 * test installs the existing build tree under a temporary prefix and inspects what arrived there,
 * so the build has to be finished before it runs. The other configures the sources afresh with
 * testing switched off. Each works in a temporary folder of its own, so neither needs the other to
 * run first.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSvgRenderer>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TemporaryFolder.h"

namespace corvella::x11::testing {
namespace {

namespace fs = std::filesystem;

constexpr auto commandTimeout = std::chrono::seconds(120);
const std::string applicationId = CORVELLA_APPLICATION_ID;

TEST(Install, PutsTheProgramItsMenuEntryAndItsIconsUnderThePrefix)
{
    const TemporaryFolder prefix;
    // An assertion rather than an expectation, because everything below reads what this step
    // installs.
    ASSERT_EQ(runProgram({CORVELLA_CMAKE, "--install", CORVELLA_BUILD_DIR, "--prefix", prefix.path().string()},
                         commandTimeout),
              0);

    const fs::path program = prefix.path() / "bin/corvella";
    ASSERT_TRUE(fs::is_regular_file(program));
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);

    const fs::path entry = prefix.path() / "share/applications" / (applicationId + ".desktop");
    ASSERT_TRUE(fs::is_regular_file(entry));
    EXPECT_EQ(runProgram({"desktop-file-validate", entry.string()}), 0) << "the desktop entry does not validate";
    const std::string text = readFile(entry);
    // The newlines on both sides make this match a whole line: "TryExec=corvella" or
    // "Exec=corvella --hidden" would not satisfy it.
    EXPECT_NE(text.find("\nExec=corvella\n"), std::string::npos);
    EXPECT_NE(text.find("\nIcon=" + applicationId + "\n"), std::string::npos);

    const fs::path icons = prefix.path() / "share/icons/hicolor";
    QSvgRenderer scalable(QString::fromStdString((icons / "scalable/apps" / (applicationId + ".svg")).string()));
    EXPECT_TRUE(scalable.isValid()) << "no scalable icon";
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        // A file that is missing or unreadable gives a null image of size 0 x 0, so the one
        // comparison of sizes covers absence as well as wrong dimensions.
        const QImage image(QString::fromStdString((icons / size / "apps" / (applicationId + ".png")).string()));
        EXPECT_EQ(image.size(), QSize(side, side)) << size;
    }
}

TEST(Install, ABuildWithoutTheTestsNeedsNoGoogleTest)
{
    const TemporaryFolder build;
    // Finding GoogleTest fails outright here, so any use of it would stop the
    // configuration.
    EXPECT_EQ(runProgram({CORVELLA_CMAKE, "-S", CORVELLA_SOURCE_DIR, "-B", build.path().string(), "-G", "Ninja",
                          "-DBUILD_TESTING=OFF", "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"},
                         commandTimeout),
              0);
    EXPECT_FALSE(fs::exists(build.path() / "tests"));
}

} // namespace
} // namespace corvella::x11::testing
