/*
 * Starts the built program with --render-preview in a child process and checks its exit code, its
 * output and the images it writes. One complete run is made per suite and shared by the tests that
 * read its images; a second run with other settings is compared with it byte by byte. The failure
 * tests make their own runs into folders that cannot be written in full. Sizes are listed in
 * points, while the files hold two pixels per point.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/DesignTestSupport.h"

// Runs the real program in its preview mode, which must render without a
// display whatever platform the environment names.

namespace corvella {
namespace {

using test::colorNear;

// The size is in points: 520 by 430 here means a file of 1040 by 860 pixels.
struct ExpectedImage {
    const char* name;
    QSize points;
};

// The count is part of the type. Raise it along with a new row: too many rows do not compile,
// while too few leave a null name at the end.
constexpr std::array<ExpectedImage, 16> expectedImages{{
    {"menubar-gallery.png", {520, 430}},
    {"hosted-compact-dark.png", {436, 584}},
    {"hosted-compact-light.png", {436, 584}},
    {"hosted-compact-studio-dark.png", {436, 698}},
    {"hosted-bento-dark.png", {728, 564}},
    {"hosted-bento-light.png", {728, 564}},
    {"hosted-empty-dark.png", {436, 584}},
    {"hud-toast-dark.png", {268, 52}},
    {"hud-toast-light.png", {268, 52}},
    {"settings-layouts-dark.png", {688, 524}},
    {"settings-displays-light.png", {688, 524}},
    {"settings-apps-dark.png", {688, 524}},
    {"settings-shortcuts-dark.png", {688, 524}},
    {"settings-general-dark.png", {688, 524}},
    {"onboarding-step1-dark.png", {512, 428}},
    {"onboarding-step2-dark.png", {512, 428}},
}};

const QColor darkWindow = QColor::fromRgbF(0.08f, 0.09f, 0.13f);
const QColor lightWindow = QColor::fromRgbF(0.92f, 0.94f, 0.97f);

// The initial values describe a run that never ended, so a run that was not made cannot pass for a
// success.
struct PreviewRun {
    bool finished = false;
    int exitCode = -1;
    std::string standardOutput;
    QString standardError;
};

// Qt's own platform settings that the mode must not follow.
const std::vector<std::pair<QString, QString>> userQtSettings{
    {QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2")},
    {QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("3")},
    {QStringLiteral("QT_FONT_DPI"), QStringLiteral("144")},
    {QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("Windows")},
    {QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3")},
    {QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0")},
};

// Runs the program once and waits for it. Callers check `finished` before they trust the exit
// code, which means nothing after a crash or a timeout.
PreviewRun runPreview(const QString& outputDirectory, const QString& workingDirectory = {},
                      const std::vector<std::pair<QString, QString>>& extraEnvironment = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no DISPLAY and the xcb platform requested below, a program that followed the
    // environment could not start its platform. A successful run thus proves that the mode chooses
    // its own.
    environment.remove(QStringLiteral("DISPLAY"));
    // The mode needs no runtime folder.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Applied last, so a test's values win over the inherited ones and those set above.
    for (const auto& [name, value] : extraEnvironment) {
        environment.insert(name, value);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(workingDirectory);
    // Arguments are passed as a list without a shell, so an empty folder name still arrives as an
    // empty argument.
    program.start(QStringLiteral(CORVELLA_BINARY), {QStringLiteral("--render-preview"), outputDirectory});
    PreviewRun run;
    // waitForFinished() returns false if the program did not start or is still running after
    // 300000 ms, five minutes. The exit status then rules out a crash.
    run.finished = program.waitForFinished(300000) && program.exitStatus() == QProcess::NormalExit;
    run.exitCode = program.exitCode();
    run.standardOutput = program.readAllStandardOutput().toStdString();
    run.standardError = QString::fromUtf8(program.readAllStandardError());
    return run;
}

// Sorted because namesIn() lists by name and the two lists are compared element by element.
QStringList expectedNames()
{
    QStringList names;
    for (const ExpectedImage& image : expectedImages) {
        names << QString::fromLatin1(image.name);
    }
    names.sort();
    return names;
}

QStringList namesIn(const QString& directory)
{
    // Folders and hidden files are included, so leftovers of either kind show up in the
    // comparison.
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The lines of standard error that report a file the run could not write.
QStringList failureLines(const PreviewRun& run)
{
    QStringList lines;
    for (const QString& line : run.standardError.split(QLatin1Char('\n'))) {
        // Other messages on standard error are left out here; tests that care about them look at
        // the whole text.
        if (line.startsWith(QStringLiteral("corvella: could not write "))) {
            lines << line;
        }
    }
    return lines;
}

// One complete run into a folder that does not exist yet, shared by the
// tests that read its images.
class CompletePreviewRunTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test. If an ASSERT fails here, run_ keeps its initial
    // values and the check of `finished` in the first test fails.
    static void SetUpTestSuite()
    {
        temporary_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(temporary_->isValid());
        // None of the three levels exists, so the program has to make the parents as well.
        output_ = temporary_->filePath(QStringLiteral("missing/nested/previews"));
        temporaryFolder_ = temporary_->filePath(QStringLiteral("tmp"));
        // Made empty before the run, so whatever it holds afterwards was left by the program.
        ASSERT_TRUE(QDir().mkdir(temporaryFolder_));
        run_ = runPreview(output_, {}, {{QStringLiteral("TMPDIR"), temporaryFolder_}});
    }

    // Deletes the folder with its images now; the static pointer would otherwise keep it until the
    // process exits.
    static void TearDownTestSuite() { temporary_.reset(); }

    // A missing or unreadable file gives a null image of size 0 by 0, which fails the size check.
    static QImage image(const char* name) { return QImage(output_ + QLatin1Char('/') + QLatin1String(name)); }

    static inline std::unique_ptr<QTemporaryDir> temporary_;
    static inline QString output_;
    // The run's temporary folder.
    static inline QString temporaryFolder_;
    static inline PreviewRun run_;
};

TEST_F(CompletePreviewRunTest, WritesTheSixteenImagesAtTwoPixelsPerPoint)
{
    ASSERT_TRUE(run_.finished);
    EXPECT_EQ(run_.exitCode, 0) << run_.standardError.toStdString();
    EXPECT_EQ(namesIn(output_), expectedNames());
    for (const ExpectedImage& expected : expectedImages) {
        EXPECT_EQ(image(expected.name).size(), expected.points * 2) << expected.name;
    }
}

// Without a runtime folder in the environment as well: Qt would otherwise
// say so, and make one of its own in the temporary folder.
TEST_F(CompletePreviewRunTest, PrintsOnlyTheSuccessLineWithTheFolderAndLeavesNothingBehind)
{
    EXPECT_EQ(run_.standardOutput, "Rendered previews to " + output_.toStdString() + "\n");
    EXPECT_EQ(run_.standardError.toStdString(), "");
    EXPECT_EQ(namesIn(temporaryFolder_), QStringList{});
}

TEST_F(CompletePreviewRunTest, HostedViewsStandOnTheWindowBackgroundOfTheirAppearance)
{
    const struct {
        const char* name;
        QColor window;
    } cases[] = {
        {"hosted-compact-dark.png", darkWindow}, {"hosted-compact-light.png", lightWindow},
        {"hosted-bento-dark.png", darkWindow},   {"hosted-bento-light.png", lightWindow},
        {"hud-toast-dark.png", darkWindow},      {"hud-toast-light.png", lightWindow},
    };
    for (const auto& row : cases) {
        // Outside the rounded outline, at each corner.
        const QImage picture = image(row.name);
        // The last pixel is one less than the width: 436 points make 872 pixels, so the right edge
        // is at 871.
        const int right = picture.width() - 1;
        const int bottom = picture.height() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
            // Compared with a tolerance, as fractions do not fall on whole 8-bit steps: 0.08 of
            // 255 is 20.4.
            EXPECT_TRUE(colorNear(picture.pixelColor(corner), row.window)) << row.name << " at " << corner.x() << ", "
                                                                      << corner.y();
        }
    }
}

TEST_F(CompletePreviewRunTest, TheGalleryDrawsDarkBarsAndALightLastOneOnItsCanvas)
{
    const QImage gallery = image("menubar-gallery.png");
    const QColor canvas = QColor::fromRgbF(0.08f, 0.09f, 0.12f);
    // Pixel (4, 4) is point (2, 2), in the margin outside the bars.
    EXPECT_TRUE(colorNear(gallery.pixelColor(4, 4), canvas));
    // Points (40, 45) and (40, 393): the first and the last bar.
    EXPECT_TRUE(colorNear(gallery.pixelColor(80, 90), QColor::fromRgbF(0.14f, 0.16f, 0.22f)));
    EXPECT_TRUE(colorNear(gallery.pixelColor(80, 786), QColor::fromRgbF(0.90f, 0.91f, 0.95f)));
    // Point (40, 410): under the last bar.
    EXPECT_TRUE(colorNear(gallery.pixelColor(80, 820), canvas));
}

TEST_F(CompletePreviewRunTest, ARelativeFolderAndTheUsersQtSettingsChangeNothingButThePrintedPath)
{
    QTemporaryDir workingDirectory;
    ASSERT_TRUE(workingDirectory.isValid());
    const PreviewRun relative =
        runPreview(QStringLiteral("./relative//previews/"), workingDirectory.path(), userQtSettings);
    ASSERT_TRUE(relative.finished);
    EXPECT_EQ(relative.exitCode, 0) << relative.standardError.toStdString();

    // The printed path is absolute, with the dot, the doubled slash and the trailing slash gone.
    // canonicalPath() also resolves links in the temporary folder's own path.
    const QString resolved = QDir(workingDirectory.path()).canonicalPath() + QStringLiteral("/relative/previews");
    EXPECT_EQ(relative.standardOutput, "Rendered previews to " + resolved.toStdString() + "\n");
    for (const ExpectedImage& expected : expectedImages) {
        QFile first(output_ + QLatin1Char('/') + QLatin1String(expected.name));
        QFile second(resolved + QLatin1Char('/') + QLatin1String(expected.name));
        ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly)) << expected.name;
        // Comparing inside EXPECT_TRUE keeps a failure to the file's name; EXPECT_EQ would print
        // the contents of both images.
        EXPECT_TRUE(first.readAll() == second.readAll()) << expected.name << " differs";
    }
}

// Runs into `output` where some file cannot be written: the status is 1, no
// success line is printed. Gives the lines that name the failed files.
QStringList failuresOfRunInto(const QString& output)
{
    const PreviewRun run = runPreview(output);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardOutput, "");
    const QStringList failures = failureLines(run);
    EXPECT_FALSE(failures.isEmpty()) << run.standardError.toStdString();
    return failures;
}

// Not one file can be written: one line says why, and no file is tried.
TEST(FailedPreviewRunTest, AFolderThatCannotBeMadeOrAnEmptyArgumentIsSaidInOneLine)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // A plain file where a parent folder is needed: no folder can be made below it, whatever
    // rights the user running the tests has.
    const QString blocker = temporary.filePath(QStringLiteral("file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString argument;
        // Text the message must contain: the path that failed, or the option whose argument is
        // empty.
        QString named;
    } cases[] = {
        {blocker + QStringLiteral("/previews"), blocker + QStringLiteral("/previews")},
        {QString(), QStringLiteral("--render-preview is empty")},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.argument.toStdString());
        const PreviewRun run = runPreview(row.argument);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.standardOutput, "");
        // Exactly one newline means one line, so no list of failed images follows the reason.
        EXPECT_EQ(run.standardError.count(QLatin1Char('\n')), 1) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("corvella: ")));
        EXPECT_TRUE(run.standardError.contains(row.named)) << run.standardError.toStdString();
    }
    // Only the blocking file is left; the failed run created nothing beside it.
    EXPECT_EQ(namesIn(temporary.path()), QStringList{QStringLiteral("file")});
}

TEST(FailedPreviewRunTest, AFolderInThePlaceOfOneFileFailsThatFileAlone)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString output = temporary.path();
    // A folder under an image's name cannot be opened for writing as a file, so this one image
    // fails while the other fifteen can be written.
    ASSERT_TRUE(QDir(output).mkdir(QStringLiteral("hud-toast-dark.png")));
    // A file of a previous run is replaced.
    QFile stale(output + QStringLiteral("/menubar-gallery.png"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // These five bytes are no image. If they survived the run, the size check at the end would
    // fail for this file.
    stale.write("stale");
    stale.close();

    const QStringList failures = failuresOfRunInto(output);
    // ASSERT, since front() below needs an element.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.front().contains(output + QStringLiteral("/hud-toast-dark.png")))
        << failures.front().toStdString();

    // All sixteen names are still expected, because the folder standing in for hud-toast-dark.png
    // is listed too.
    EXPECT_EQ(namesIn(output), expectedNames());
    for (const ExpectedImage& expected : expectedImages) {
        // Skips the name that is a folder; the other images must have their full size despite the
        // failure.
        if (QLatin1String(expected.name) != QLatin1String("hud-toast-dark.png")) {
            const QImage image(output + QLatin1Char('/') + QLatin1String(expected.name));
            EXPECT_EQ(image.size(), expected.points * 2) << expected.name;
        }
    }
}

} // namespace
} // namespace corvella
