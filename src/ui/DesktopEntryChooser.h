#pragma once

#include <QString>

#include "state/AppChooser.h"

class QAbstractFileIconProvider;
class QFileDialog;

namespace corvella {

// Picks an application as its desktop entry file, in Qt's own file dialog
// (the same everywhere, and able to show the message above the file list),
// whose icons come from the desktop's theme through our lookup. It starts in
// the system's applications folder and offers only ".desktop" files.
class DesktopEntryChooser final : public AppChooser {
public:
    std::optional<std::string> chooseApplication(const std::string& title, const std::string& message) override;

    // The last of the XDG applications folders that exists (the system's,
    // usually /usr/share/applications), else the home folder.
    static QString startFolder();

    // The dialog chooseApplication runs, before it runs; exposed for tests.
    // The icons must outlive the dialog.
    static void configure(QFileDialog& dialog, QAbstractFileIconProvider& icons, const std::string& title,
                          const std::string& message);
};

} // namespace corvella
