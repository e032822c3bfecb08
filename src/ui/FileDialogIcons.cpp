/*
 * Looks up the style's standard icons once, in the constructor, and afterwards answers both icon
 * queries from that array.
 */
#include "ui/FileDialogIcons.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

namespace corvella {

namespace {

// The standard icon of each IconType, in the enumeration's order.
constexpr std::array<QStyle::StandardPixmap, 7> standardIcons{
    QStyle::SP_ComputerIcon, QStyle::SP_DesktopIcon, QStyle::SP_TrashIcon, QStyle::SP_DriveNetIcon,
    QStyle::SP_DriveHDIcon,  QStyle::SP_DirIcon,     QStyle::SP_FileIcon,
};

// The table is indexed by IconType, so a renumbered enumeration must stop the build.
static_assert(QAbstractFileIconProvider::Computer == 0 && QAbstractFileIconProvider::File == 6);

} // namespace

FileDialogIcons::FileDialogIcons()
{
    for (std::size_t type = 0; type < icons_.size(); ++type) {
        icons_[type] = QApplication::style()->standardIcon(standardIcons[type]);
    }
}

QIcon FileDialogIcons::icon(IconType type) const { return icons_[std::size_t(type)]; }

QIcon FileDialogIcons::icon(const QFileInfo& info) const
{
    // The root is also a directory, so it is tested first: "/" gives Drive, "/usr" Folder.
    return icon(info.isRoot() ? Drive : info.isDir() ? Folder : File);
}

} // namespace corvella
