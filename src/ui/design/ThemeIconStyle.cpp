/*
 * Answers requests for standard icons from the desktop theme first and from the wrapped style
 * otherwise. A request is matched against a constant table to get a freedesktop name, the text
 * direction may swap that name for its mirrored one, and DesktopIconTheme looks it up. A request
 * from another thread, an unlisted pixmap and a null icon all end in the same fallback.
 */
#include "ui/design/ThemeIconStyle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleOption>
#include <QThread>

#include <algorithm>
#include <array>
#include <string_view>

#include "ui/design/DesktopIconTheme.h"

namespace corvella {

namespace {

// One table row. The views point at string literals, so a row owns no memory and stays valid for
// the whole run.
struct NamedIcon {
    QStyle::StandardPixmap pixmap;
    std::string_view name;
    // Its name where text runs right to left; empty when the same.
    std::string_view rightToLeftName = {};
};

// The freedesktop names of the standard icons.
constexpr std::array namedIcons{
    NamedIcon{QStyle::SP_MessageBoxInformation, "dialog-information"},
    NamedIcon{QStyle::SP_MessageBoxWarning, "dialog-warning"},
    NamedIcon{QStyle::SP_MessageBoxCritical, "dialog-error"},
    NamedIcon{QStyle::SP_MessageBoxQuestion, "dialog-question"},
    NamedIcon{QStyle::SP_DesktopIcon, "user-desktop"},
    NamedIcon{QStyle::SP_TrashIcon, "user-trash"},
    NamedIcon{QStyle::SP_ComputerIcon, "computer"},
    NamedIcon{QStyle::SP_DriveFDIcon, "media-floppy"},
    NamedIcon{QStyle::SP_DriveHDIcon, "drive-harddisk"},
    NamedIcon{QStyle::SP_DriveCDIcon, "media-optical"},
    NamedIcon{QStyle::SP_DriveDVDIcon, "media-optical"},
    NamedIcon{QStyle::SP_DriveNetIcon, "network-workgroup"},
    NamedIcon{QStyle::SP_DirHomeIcon, "user-home"},
    NamedIcon{QStyle::SP_DirOpenIcon, "folder-open"},
    NamedIcon{QStyle::SP_DirClosedIcon, "folder"},
    NamedIcon{QStyle::SP_DirIcon, "folder"},
    NamedIcon{QStyle::SP_FileIcon, "text-x-generic"},
    NamedIcon{QStyle::SP_FileDialogToParent, "go-up"},
    NamedIcon{QStyle::SP_FileDialogNewFolder, "folder-new"},
    NamedIcon{QStyle::SP_FileDialogDetailedView, "view-list-details"},
    NamedIcon{QStyle::SP_FileDialogListView, "view-list-icons"},
    NamedIcon{QStyle::SP_FileDialogBack, "go-previous", "go-next"},
    NamedIcon{QStyle::SP_ArrowBack, "go-previous", "go-next"},
    NamedIcon{QStyle::SP_ArrowForward, "go-next", "go-previous"},
    NamedIcon{QStyle::SP_ArrowUp, "go-up"},
    NamedIcon{QStyle::SP_ArrowDown, "go-down"},
    NamedIcon{QStyle::SP_ArrowLeft, "go-previous"},
    NamedIcon{QStyle::SP_ArrowRight, "go-next"},
    NamedIcon{QStyle::SP_DialogOpenButton, "document-open"},
    NamedIcon{QStyle::SP_DialogSaveButton, "document-save"},
    NamedIcon{QStyle::SP_DialogCloseButton, "window-close"},
    NamedIcon{QStyle::SP_DialogOkButton, "dialog-ok"},
    NamedIcon{QStyle::SP_DialogCancelButton, "dialog-cancel"},
    NamedIcon{QStyle::SP_DialogYesButton, "dialog-ok"},
    NamedIcon{QStyle::SP_DialogNoButton, "dialog-cancel"},
    NamedIcon{QStyle::SP_DialogApplyButton, "dialog-ok-apply"},
    NamedIcon{QStyle::SP_DialogResetButton, "edit-clear"},
    NamedIcon{QStyle::SP_DialogDiscardButton, "edit-delete"},
    NamedIcon{QStyle::SP_DialogHelpButton, "help-contents"},
    NamedIcon{QStyle::SP_BrowserReload, "view-refresh"},
    NamedIcon{QStyle::SP_BrowserStop, "process-stop"},
    NamedIcon{QStyle::SP_LineEditClearButton, "edit-clear"},
};

} // namespace

// QProxyStyle creates the style for this key, and what is not overridden here passes through to
// it.
ThemeIconStyle::ThemeIconStyle(const QString& baseStyleKey)
    : QProxyStyle(baseStyleKey)
{
}

QIcon ThemeIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                   const QWidget* widget) const
{
    // Qt's file dialogs ask for icons from a worker thread of their own too;
    // the theme lookup runs on the main thread only.
    const bool mainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    // The first matching row wins, so a second row for the same pixmap would never be reached.
    // Several pixmaps may share a name, as SP_DirIcon and SP_DirClosedIcon do. The search reads
    // constant data alone, so it may run on any thread.
    const auto named = std::find_if(namedIcons.begin(), namedIcons.end(),
                                    [standardIcon](const NamedIcon& entry) { return entry.pixmap == standardIcon; });
    if (mainThread && named != namedIcons.end()) {
        // The option carries the direction to draw in; without one the application's own direction
        // stands in.
        const bool rightToLeft = option != nullptr ? option->direction == Qt::RightToLeft
                                                   : QGuiApplication::isRightToLeft();
        // Back and forward follow the reading direction, left and right do not: in right-to-left
        // text SP_ArrowBack becomes "go-next" while SP_ArrowLeft stays "go-previous".
        const QIcon themed =
            DesktopIconTheme::icon(rightToLeft && !named->rightToLeftName.empty() ? named->rightToLeftName
                                                                                 : named->name);
        if (!themed.isNull()) {
            return themed;
        }
    }
    // The qualified call goes to the base class; an unqualified one would come back to this
    // override without end.
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

} // namespace corvella
