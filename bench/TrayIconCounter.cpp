// Loaded into the program by the window-churn benchmark (LD_PRELOAD), so that
// the program is measured as it is built: every icon the program hands its
// tray icon is one redraw of the icon in the tray. The counter tells those
// redraws apart from the changes of the image (an icon whose pixels differ
// from the one before, at the size the tray shows it) and keeps both counts, as "redraws N changes M", in
// the file that CORVELLA_TRAY_COUNTS names.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>

namespace {

struct Counts {
    long redraws = 0;
    long changes = 0;
    std::optional<std::size_t> lastImage;
};

Counts counts;

// The pixels the tray shows. Asked for at the size the tray paints it, the
// pixmap is the one Qt's paint of the icon finds in its pixmap cache, so the
// count leaves the program's memory as it would be.
std::optional<std::size_t> shownImageHash(const QIcon& icon, const QRect& slot)
{
    if (slot.isEmpty()) {
        return std::nullopt;
    }
    const QImage image = icon.pixmap(slot.size()).toImage();
    const std::string_view bytes(reinterpret_cast<const char*>(image.constBits()),
                                 static_cast<std::size_t>(image.sizeInBytes()));
    return std::hash<std::string_view>{}(bytes);
}

void writeCounts()
{
    const char* path = std::getenv("CORVELLA_TRAY_COUNTS");
    if (path == nullptr) {
        return;
    }
    char text[64];
    const int length = std::snprintf(text, sizeof text, "redraws %ld changes %ld\n", counts.redraws, counts.changes);
    const int file = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        return;
    }
    if (::pwrite(file, text, static_cast<std::size_t>(length), 0) == length) {
        ::ftruncate(file, length);
    }
    ::close(file);
}

} // namespace

void QSystemTrayIcon::setIcon(const QIcon& icon)
{
    using SetIcon = void (*)(QSystemTrayIcon*, const QIcon&);
    static const auto original =
        reinterpret_cast<SetIcon>(::dlsym(RTLD_NEXT, "_ZN15QSystemTrayIcon7setIconERK5QIcon"));
    // Before the tray has embedded the icon it shows nothing to compare:
    // every icon counts as a change.
    const std::optional<std::size_t> image = shownImageHash(icon, geometry());
    ++counts.redraws;
    if (!image || image != counts.lastImage) {
        ++counts.changes;
    }
    counts.lastImage = image;
    writeCounts();
    original(this, icon);
}
