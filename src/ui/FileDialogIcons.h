#pragma once

#include <QAbstractFileIconProvider>
#include <QIcon>

#include <array>

namespace corvella {

// The icons of a file dialog's files, folders, drives and places: the
// application style's standard icons (the desktop theme's), taken on the
// main thread when this is made. The dialog asks its icon provider from a
// worker thread of its own as well, where no theme lookup may run.
class FileDialogIcons final : public QAbstractFileIconProvider {
public:
    FileDialogIcons();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;

private:
    // By IconType, Computer to File.
    std::array<QIcon, 7> icons_;
};

} // namespace corvella
