// The app chooser's file dialog on a real X server, where Qt reads the
// desktop's icon folders. A FIFO as a theme's index blocks whoever opens it
// for reading: the dialog must open without reading it, show the theme's
// icons through our own lookup and still choose.

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "X11QtApplication.h"
#include "ui/DesktopEntryChooser.h"
#include "ui/FileDialogIcons.h"
#include "ui/design/DesktopIconTheme.h"

namespace corvella {
namespace {

const QColor folderColour(200, 30, 160);

std::filesystem::path home() { return std::getenv("HOME"); }

std::filesystem::path fifoIndex() { return home() / ".icons/hicolor/index.theme"; }

// The user's icon folders, made before Qt first looks at them: a FIFO as the
// index of "hicolor" in ~/.icons, and "hicolor" in the data folder with a
// folder icon of one colour.
void makeIconFolders()
{
    std::filesystem::create_directories(fifoIndex().parent_path());
    ASSERT_EQ(::mkfifo(fifoIndex().c_str(), 0600), 0);
    const auto theme = home() / ".local/share/icons/hicolor";
    std::filesystem::create_directories(theme / "16x16/places");
    std::ofstream(theme / "index.theme") << "[Icon Theme]\nDirectories=16x16/places\n"
                                            "[16x16/places]\nSize=16\nType=Fixed\n";
    QImage folder(16, 16, QImage::Format_ARGB32);
    folder.fill(folderColour);
    ASSERT_TRUE(folder.save(QString::fromStdString((theme / "16x16/places/folder.png").string())));
}

[[maybe_unused]] auto* const chooserSession = x11::testing::addX11QtApplication<QApplication>(makeIconFolders);

// Our icon lookup in the place of Qt's, as the application has it.
class AppChooser : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DesktopIconTheme::install(); }
};

// Opens the writing end of a FIFO whenever a reader opens it, so that no
// reader blocks for good, and counts the readers.
class FifoReaders {
public:
    explicit FifoReaders(std::filesystem::path fifo)
        : fifo_(std::move(fifo))
        , watcher_([this] { watch(); })
    {
    }
    ~FifoReaders() { stop(); }
    FifoReaders(const FifoReaders&) = delete;
    FifoReaders& operator=(const FifoReaders&) = delete;

    // Stops watching; how many readers came.
    int stop()
    {
        if (watcher_.joinable()) {
            stopping_ = true;
            // A reader of our own lets the watcher's open return.
            const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            watcher_.join();
            ::close(reader);
        }
        return readers_;
    }

private:
    void watch()
    {
        while (true) {
            // Blocks until a reader opens the FIFO.
            const int writer = ::open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
            if (writer >= 0) {
                ::close(writer);
            }
            if (stopping_ || (writer < 0 && errno != EINTR)) {
                return;
            }
            ++readers_;
        }
    }

    std::filesystem::path fifo_;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> readers_ = 0;
    std::thread watcher_;
};

TEST_F(AppChooser, ItsDialogOpensWithoutReadingAFifoInTheIconFoldersAndReturnsTheEntryPicked)
{
    FifoReaders readers(fifoIndex());
    QTemporaryDir entries;
    ASSERT_TRUE(entries.isValid());
    const QString entry = entries.filePath(QStringLiteral("editor.desktop"));
    std::ofstream(entry.toStdString()) << "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor\n";
    bool dialogShown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        dialogShown = true;
        dialog->setDirectory(entries.path());
        dialog->selectFile(entry);
        // Every part painted once, with its icons.
        dialog->grab();
        static_cast<QDialog*>(dialog)->accept();
    });

    const auto chosen = DesktopEntryChooser().chooseApplication("Choose an Application", "Pick an app to tile.");

    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(chosen, entry.toStdString());
    EXPECT_EQ(readers.stop(), 0);
}

TEST_F(AppChooser, TheDialogsIconsComeFromTheDesktopTheme)
{
    const FileDialogIcons icons;
    const QIcon fromStyle = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    for (const QIcon& folder : {icons.icon(QAbstractFileIconProvider::Folder), fromStyle}) {
        EXPECT_EQ(folder.pixmap(16).toImage().pixelColor(8, 8).name(), folderColour.name());
    }
}

} // namespace
} // namespace corvella
