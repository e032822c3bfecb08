#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/UserDefaults.h"

namespace corvella {
namespace {

class UserDefaultsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path()
                 / ("corvella-defaults-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                    + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        file = folder / "nested" / "settings.json";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void writeFile(const std::string& contents)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << contents;
    }

    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST(UserDefaults, RegisteredDefaultsStandApartFromStoredValues)
{
    UserDefaults defaults;
    defaults.registerDefaults({{"AutomaticTiling", true}, {"GapSize", 8.0}});
    EXPECT_EQ(defaults.boolean("AutomaticTiling"), true);
    EXPECT_FALSE(defaults.storedObject("AutomaticTiling"));

    defaults.set("AutomaticTiling", false);
    EXPECT_EQ(defaults.boolean("AutomaticTiling"), false);
    ASSERT_TRUE(defaults.storedObject("AutomaticTiling"));

    defaults.remove("AutomaticTiling");
    EXPECT_EQ(defaults.boolean("AutomaticTiling"), true);
    EXPECT_FALSE(defaults.object("Missing"));
}

TEST(UserDefaults, TypedReadsRefuseOtherTypes)
{
    UserDefaults defaults;
    defaults.set("GapSize", std::string("8"));
    EXPECT_EQ(defaults.number("GapSize"), std::nullopt);
    EXPECT_EQ(defaults.text("GapSize"), "8");
    defaults.set("Flag", 1.0);
    EXPECT_EQ(defaults.boolean("Flag"), std::nullopt);
}

TEST_F(UserDefaultsFile, EveryTypeSurvivesARestart)
{
    {
        UserDefaults defaults(file);
        defaults.set("Flag", true);
        defaults.set("Whole", 8.0);
        defaults.set("Fraction", 0.55);
        defaults.set("NotANumber", std::nan(""));
        defaults.set("Name", std::string("grid2x2"));
        defaults.set("List", std::vector<std::string>{"a", "b"});
        defaults.set("Bytes", SettingsData{std::string("[1,{\"k\":2}]\0\xff", 14)});
        defaults.set("Empty", std::vector<std::string>{});
        EXPECT_TRUE(defaults.lastWriteError().empty());
    }
    UserDefaults reread(file);
    EXPECT_EQ(reread.boolean("Flag"), true);
    EXPECT_EQ(reread.number("Whole"), 8.0);
    EXPECT_EQ(reread.number("Fraction"), 0.55);
    ASSERT_TRUE(reread.number("NotANumber"));
    EXPECT_TRUE(std::isnan(*reread.number("NotANumber")));
    EXPECT_EQ(reread.text("Name"), "grid2x2");
    EXPECT_EQ(reread.textList("List"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reread.data("Bytes"), (SettingsData{std::string("[1,{\"k\":2}]\0\xff", 14)}));
    EXPECT_EQ(reread.textList("Empty"), std::vector<std::string>{});
    EXPECT_FALSE(reread.setAsideFile());
}

TEST_F(UserDefaultsFile, RegisteredDefaultsAreNeverWritten)
{
    {
        UserDefaults defaults(file);
        defaults.registerDefaults({{"GapSize", 8.0}});
        defaults.set("Other", true);
    }
    EXPECT_FALSE(UserDefaults(file).object("GapSize"));
}

TEST_F(UserDefaultsFile, DamagedFileIsSetAsideAndNotOverwritten)
{
    const char* damaged[] = {
        "{ not json",
        R"({"values":{"GapSize":8}})",
        R"({"values":{"GapSize":{"number":"eight"}}})",
        R"({"values":{"List":{"textList":["a",1]}}})",
        R"([1,2,3])",
    };
    for (const char* contents : damaged) {
        writeFile(contents);
        UserDefaults defaults(file);
        defaults.registerDefaults({{"GapSize", 8.0}});
        EXPECT_EQ(defaults.number("GapSize"), 8.0) << contents;
        ASSERT_TRUE(defaults.setAsideFile()) << contents;
        std::ifstream aside(*defaults.setAsideFile());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), contents);

        defaults.set("GapSize", 12.0);
        EXPECT_EQ(UserDefaults(file).number("GapSize"), 12.0);
        std::filesystem::remove(*defaults.setAsideFile());
        std::filesystem::remove(file);
    }
}

} // namespace
} // namespace corvella
