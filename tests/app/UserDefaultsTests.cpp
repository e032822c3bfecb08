/*
 * Checks that UserDefaults layers registered defaults under stored values and carries the stored
 * ones through a JSON settings file from one instance to the next. A restart is played by building
 * a second UserDefaults on the same path: the constructor reads the file and set writes it. The
 * file tests share a fixture whose folder is wiped before and after each test. Later tests put
 * damaged, linked, special, stale or unwritable files in the way, then compare the answers in
 * memory, the files on disk and the captured warnings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../windows/CapturedLog.h"
#include "app/UserDefaults.h"

namespace corvella {
namespace {

class UserDefaultsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test name keeps the fixture's tests out of each other's folders. A later run with
        // the same seed gets the same path, so whatever an aborted run left there is removed
        // before the test starts.
        folder = std::filesystem::temp_directory_path()
                 / ("corvella-defaults-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                    + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        // The nested folder is not created here, so a UserDefaults that writes first has to create
        // it.
        file = folder / "nested" / "settings.json";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void writeFile(const std::string& contents) { writeFile(file, contents); }

    static void writeFile(const std::filesystem::path& path, const std::string& contents)
    {
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(path) << contents;
    }

    static std::string contentsOf(const std::filesystem::path& path)
    {
        // A file that cannot be opened yields an empty string, not an error.
        std::ifstream stream(path);
        return {std::istreambuf_iterator<char>(stream), {}};
    }

    // The names in the settings file's folder.
    std::set<std::string> folderEntries() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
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

    // A stored value hides the registered one, and removing it below uncovers the registered true
    // again.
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
    // Typed reads do not convert: the text 8 is no number and 1.0 is no true, so both reads give
    // nullopt.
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
        // JSON has no number for NaN, so this value needs a form of its own in the file.
        defaults.set("NotANumber", std::nan(""));
        defaults.set("Name", std::string("grid2x2"));
        defaults.set("List", std::vector<std::string>{"a", "b"});
        // The length is passed because a plain literal would stop at the zero byte. The 14 bytes
        // are 11 of JSON-like text, a zero, 0xff, which is not valid UTF-8, and the literal's own
        // terminating zero.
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
    // A missing key would read as nullopt, which does not equal an empty vector, so this passes
    // only if the empty list was really stored.
    EXPECT_EQ(reread.textList("Empty"), std::vector<std::string>{});
    EXPECT_FALSE(reread.setAsideFile());
}

TEST_F(UserDefaultsFile, RegisteredDefaultsAreNeverWritten)
{
    {
        UserDefaults defaults(file);
        defaults.registerDefaults({{"GapSize", 8.0}});
        // This change forces a write. Without it there would be no file, and the check on GapSize
        // would prove nothing.
        defaults.set("Other", true);
    }
    EXPECT_FALSE(UserDefaults(file).object("GapSize"));
}

TEST_F(UserDefaultsFile, DamagedFileIsSetAsideAndNotOverwritten)
{
    // The cases go from broken syntax through well-formed JSON of the wrong shape (a value without
    // its type, a type that does not fit its value, a mixed list, a top-level array) to a file one
    // byte over the limit.
    const std::vector<std::string> damaged{
        "{ not json",
        R"({"values":{"GapSize":8}})",
        R"({"values":{"GapSize":{"number":"eight"}}})",
        R"({"values":{"List":{"textList":["a",1]}}})",
        R"([1,2,3])",
        // Too large to be read at all.
        std::string(UserDefaults::maximumFileSize + 1, ' '),
    };
    for (const std::string& contents : damaged) {
        SCOPED_TRACE(contents.substr(0, 40));
        writeFile(contents);
        // The capture must exist before the UserDefaults, because the warning is logged while the
        // constructor loads the file.
        const CapturedLog log;
        UserDefaults defaults(file);
        defaults.registerDefaults({{"GapSize", 8.0}});
        EXPECT_EQ(defaults.number("GapSize"), 8.0);
        ASSERT_TRUE(defaults.setAsideFile());
        EXPECT_EQ(contentsOf(*defaults.setAsideFile()), contents);
        const auto warnings = log.texts(QtWarningMsg, "controller");
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_THAT(warnings[0], ::testing::HasSubstr(defaults.setAsideFile()->string()));

        // With the damaged file moved away, the usual path is free for writing again, and a fresh
        // instance reads the new value from it.
        defaults.set("GapSize", 12.0);
        EXPECT_EQ(UserDefaults(file).number("GapSize"), 12.0);
        std::filesystem::remove(*defaults.setAsideFile());
        std::filesystem::remove(file);
    }
}

// A FIFO in the settings file's place would block the start for ever and a
// link to a device would be read until memory runs out.
TEST_F(UserDefaultsFile, AFileThatIsNoRegularFileIsNeitherReadNorReplacedNorSetAside)
{
    // The FIFO lies outside the settings file's own folder, so it does not count among the entries
    // compared below.
    const auto fifo = folder / "fifo";
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& target : {fifo, std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(target.string());
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::create_symlink(target, file);
        const auto entries = folderEntries();
        const CapturedLog log;

        UserDefaults defaults(file);
        defaults.registerDefaults({{"GapSize", 8.0}});
        EXPECT_EQ(defaults.number("GapSize"), 8.0);
        defaults.set("GapSize", 12.0);

        EXPECT_EQ(defaults.number("GapSize"), 12.0);
        EXPECT_FALSE(defaults.setAsideFile());
        EXPECT_EQ(folderEntries(), entries);
        EXPECT_EQ(std::filesystem::read_symlink(file), target);
        EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
        const auto warnings = log.texts(QtWarningMsg, "controller");
        // Loading and the later set both meet the unsuitable file, yet one warning is expected for
        // the two.
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_THAT(warnings[0], ::testing::HasSubstr(file.string()));
        std::filesystem::remove(file);
    }

    // One that takes the file's place while the program runs is not
    // replaced either.
    UserDefaults defaults(file);
    // This write creates a regular file, so the instance starts out able to write; the FIFO takes
    // its place between two changes.
    defaults.set("GapSize", 12.0);
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    defaults.set("GapSize", 16.0);
    EXPECT_FALSE(defaults.lastWriteError().empty());
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::fifo);
}

TEST_F(UserDefaultsFile, ADamagedFileSetAsideTwiceKeepsBothCopies)
{
    // The two rounds follow each other at once, so a name built from the time alone could repeat.
    // Two distinct names show that the second copy did not replace the first.
    std::set<std::string> asideCopies;
    for (const char* contents : {"{ first", "{ second"}) {
        writeFile(contents);
        const UserDefaults defaults(file);
        ASSERT_TRUE(defaults.setAsideFile());
        EXPECT_EQ(contentsOf(*defaults.setAsideFile()), contents);
        asideCopies.insert(defaults.setAsideFile()->filename().string());
    }
    EXPECT_EQ(asideCopies.size(), 2U);
    EXPECT_EQ(folderEntries(), asideCopies);
}

TEST_F(UserDefaultsFile, StaleTemporaryFilesOfInterruptedWritesAreRemovedAtStart)
{
    writeFile(R"({"values":{"Flag":{"boolean":true}}})");
    const auto folderOf = [this](const char* name) { return file.parent_path() / name; };
    for (const char* name : {"settings.json.Ab12yZ", "settings.json.young1", "settings.json.toolong1",
                             "settings.json.damaged-20240101-000000", "other.json.Ab12yZ"}) {
        writeFile(folderOf(name), "{}");
    }
    // The times are set after all files are written, since writing renews them. One file goes:
    // Ab12yZ is a six-character suffix and an hour old. The others stay for being young, having
    // eight characters, being a set-aside copy or belonging to another file name.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"settings.json.Ab12yZ", "settings.json.toolong1", "settings.json.damaged-20240101-000000",
                             "other.json.Ab12yZ"}) {
        std::filesystem::last_write_time(folderOf(name), longAgo);
    }

    const UserDefaults defaults(file);

    EXPECT_EQ(defaults.boolean("Flag"), true);
    // A young one may belong to another instance's write under way.
    EXPECT_EQ(folderEntries(), (std::set<std::string>{"settings.json", "settings.json.young1", "settings.json.toolong1",
                                                      "settings.json.damaged-20240101-000000", "other.json.Ab12yZ"}));
}

TEST_F(UserDefaultsFile, ASettingsFileThatIsALinkIsWrittenWhereTheLinkPoints)
{
    const auto kept = folder / "dotfiles" / "settings.json";
    writeFile(kept, R"({"values":{}})");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_symlink(kept, file);

    // Putting a new file at the link's own path would turn the link into a regular file and leave
    // its target stale, so both are checked.
    UserDefaults(file).set("Gap", 12.0);

    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(UserDefaults(kept).number("Gap"), 12.0);
}

// Lowers this process's file-size limit, so that writing a file past it
// fails with EFBIG as a full disk fails with ENOSPC.
class FileSizeLimit {
public:
    // SIGXFSZ by default ends the process when a write passes the limit; with the signal ignored,
    // the write fails with EFBIG instead. The member initialiser runs before the body, so the
    // signal is ignored before the limit drops.
    explicit FileSizeLimit(rlim_t bytes)
        : previousHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Copying the old limits keeps the hard limit, so the soft one can be raised again without
        // privileges.
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit goes back before the handler, so the lowered limit is not left in force with the
    // old handler.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST_F(UserDefaultsFile, AWriteThatDoesNotFitLeavesTheFileAndKeepsTheChangeInMemory)
{
    // At 4096 bytes this value alone exceeds the 1024-byte limit set below, so writing the whole
    // settings must fail.
    const std::string large(4096, 'x');
    {
        UserDefaults defaults(file);
        defaults.set("Large", large);
        defaults.set("Gap", 8.0);
    }
    const std::string before = contentsOf(file);
    const CapturedLog log;
    UserDefaults defaults(file);
    {
        const FileSizeLimit limit(1024);
        defaults.set("Gap", 12.0);
        defaults.set("Gap", 16.0);
    }

    EXPECT_FALSE(defaults.lastWriteError().empty());
    EXPECT_EQ(defaults.number("Gap"), 16.0);
    EXPECT_EQ(contentsOf(file), before);
    EXPECT_EQ(folderEntries(), std::set<std::string>{"settings.json"});
    const auto warnings = log.texts(QtWarningMsg, "controller");
    // Two failed changes give one warning; the first success after them brings the count to two.
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr(file.string()));
    EXPECT_THAT(warnings[0], ::testing::HasSubstr(defaults.lastWriteError()));

    // Once writing works again, the next change writes every kept one.
    defaults.set("Flag", true);
    EXPECT_TRUE(defaults.lastWriteError().empty());
    EXPECT_EQ(log.texts(QtWarningMsg, "controller").size(), 2U);
    const UserDefaults reread(file);
    EXPECT_EQ(reread.number("Gap"), 16.0);
    EXPECT_EQ(reread.text("Large"), large);
    EXPECT_EQ(reread.boolean("Flag"), true);
}

TEST_F(UserDefaultsFile, AReadOnlyFileOrFolderIsLeftAsItWas)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    for (const bool folderReadOnly : {false, true}) {
        SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
        {
            UserDefaults defaults(file);
            defaults.set("Gap", 8.0);
        }
        // One branch is a temporary, so the conditional yields a temporary path, whose life the
        // reference extends to the end of the round.
        const auto& locked = folderReadOnly ? file.parent_path() : file;
        const auto permissions = std::filesystem::status(locked).permissions();
        // Renaming a new file over an old one needs write permission on the folder, not on the
        // file, so a read-only file has to be recognised by itself. In the second round the file
        // is writable and its folder is not.
        std::filesystem::permissions(locked, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
        const std::string before = contentsOf(file);

        UserDefaults defaults(file);
        defaults.set("Gap", 12.0);

        EXPECT_FALSE(defaults.lastWriteError().empty());
        EXPECT_EQ(defaults.number("Gap"), 12.0);
        EXPECT_EQ(contentsOf(file), before);
        // Write permission must return, or the next round could not store its value and TearDown
        // could not empty the folder.
        std::filesystem::permissions(locked, permissions);
    }
}

} // namespace
} // namespace corvella
