/*
 * Runs a modal Qt file dialog and returns the chosen path, or nothing when the dialog is dismissed
 * or selects no file. chooseApplication keeps the icons and the dialog on its stack, has configure
 * set the dialog up, then blocks in exec. configure asks startFolder where to open.
 */
#include "ui/DesktopEntryChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>

#include "ui/FileDialogIcons.h"

namespace corvella {

QString DesktopEntryChooser::startFolder()
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // Qt lists the user's own folder first, so the walk runs backwards: of
    // ~/.local/share/applications and /usr/share/applications, the second is returned if it is a
    // directory.
    for (auto folder = folders.crbegin(); folder != folders.crend(); ++folder) {
        if (QFileInfo(*folder).isDir()) {
            return *folder;
        }
    }
    return QDir::homePath();
}

void DesktopEntryChooser::configure(QFileDialog& dialog, QAbstractFileIconProvider& icons, const std::string& title,
                                    const std::string& message)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Before the folder is set, whose files the dialog then looks at.
    dialog.setIconProvider(&icons);
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QStringLiteral("Applications (*.desktop)"));
    dialog.setDirectory(startFolder());
    // Qt's own dialog lays itself out on a grid; the message takes a row of
    // its own below the file list.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* label = new QLabel(QString::fromStdString(message), &dialog);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setObjectName(QStringLiteral("chooserMessage"));
        // rowCount() is one past the last row index, so the label is appended across every column
        // without covering the dialog's own widgets.
        grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    }
}

std::optional<std::string> DesktopEntryChooser::chooseApplication(const std::string& title, const std::string& message)
{
    // Declared before the dialog, so destroyed after it.
    FileDialogIcons icons;
    QFileDialog dialog;
    configure(dialog, icons, title, message);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen.first().toStdString();
}

} // namespace corvella
