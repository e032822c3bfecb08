/*
 * Checks that a read returns a file's whole contents or nothing, depending on its size and on what
 * kind of file the path leads to. Each test works in a fresh temporary folder that is removed
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "platform/RegularFile.h"

namespace corvella {
namespace {

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvella-regular-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string must be writable and holds the real
        // folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path fileWith(const std::string& name, const std::string& contents) const
    {
        const auto path = folder / name;
        // The unnamed stream closes at the end of this statement, so the contents are on file
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    std::filesystem::path folder;
};

TEST_F(RegularFileTest, ReadsARegularFileUpToTheLimit)
{
    const auto file = fileWith("entry.desktop", "[Desktop Entry]\n");

    // The text has 16 bytes, so the limit is inclusive. One byte less gives nothing, not a
    // shortened text.
    EXPECT_EQ(readRegularFile(file, 16), "[Desktop Entry]\n");
    EXPECT_EQ(readRegularFile(file, 15), std::nullopt);
    EXPECT_EQ(readRegularFile(fileWith("empty", ""), 0), "");
}

TEST_F(RegularFileTest, ALinkToARegularFileIsFollowed)
{
    const auto link = folder / "icon.png";
    std::filesystem::create_symlink(fileWith("target.png", "png"), link);

    EXPECT_EQ(readRegularFile(link, 1024), "png");
}

// A FIFO without a writer would block an ordinary open for ever, and a
// device like /dev/zero would never end.
TEST_F(RegularFileTest, OtherKindsOfFileAreNeverRead)
{
    const auto fifo = folder / "icon.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto linkToDevice = folder / "device.png";
    std::filesystem::create_symlink("/dev/zero", linkToDevice);

    // The device is tried directly and through a link, since what counts is where a link leads.
    for (const auto& path : {fifo, linkToDevice, std::filesystem::path("/dev/zero"), folder, folder / "missing"}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(readRegularFile(path, 1024), std::nullopt);
    }
}

} // namespace
} // namespace corvella
