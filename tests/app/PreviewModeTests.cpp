#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <filesystem>

// Runs the real program in its preview mode.

namespace corvella {
namespace {

TEST(PreviewModeTest, CreatesNestedDirectoryPrintsTheLineAndExitsZero)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString output = temporary.filePath(QStringLiteral("a/b c/previews"));

    QProcess program;
    // No display may be reached, even where one exists.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CORVELLA_BINARY), {QStringLiteral("--render-preview"), output});
    ASSERT_TRUE(program.waitForFinished(30000));

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "Rendered previews to " + output.toStdString() + "\n");
    EXPECT_TRUE(std::filesystem::is_directory(output.toStdString()));
}

TEST(PreviewModeTest, AnExistingDirectoryIsFine)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());

    QProcess program;
    program.start(QStringLiteral(CORVELLA_BINARY), {QStringLiteral("--render-preview"), temporary.path()});
    ASSERT_TRUE(program.waitForFinished(30000));

    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "Rendered previews to " + temporary.path().toStdString() + "\n");
}

TEST(PreviewModeTest, ADirectoryThatCannotBeMadeIsIgnored)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString blocker = temporary.filePath(QStringLiteral("file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString output = blocker + QStringLiteral("/previews");

    QProcess program;
    program.start(QStringLiteral(CORVELLA_BINARY), {QStringLiteral("--render-preview"), output});
    ASSERT_TRUE(program.waitForFinished(30000));

    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "Rendered previews to " + output.toStdString() + "\n");
}

} // namespace
} // namespace corvella
