#include "ui/design/DesktopIconTheme.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPixmap>
#include <QStringList>

#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/RegularFile.h"
#include "ui/design/IconThemeLookup.h"
#include "ui/design/ThemeIconStyle.h"

namespace corvella {

namespace {

// Icons are at most a few hundred kilobytes; a file past this size is not
// read.
constexpr std::size_t maximumIconFileSize = 8 * 1024 * 1024;
// How long the icon folders' listings are trusted before they are read again.
constexpr std::chrono::seconds themeListingLifetime{5};
// The sizes of the icons Qt's widgets draw: tool buttons, lists, message
// boxes.
constexpr std::array widgetIconSides{16, 24, 32, 48};
// Where Qt's loader is sent: our resources, in which no theme lives. (An
// empty list would stand for Qt's defaults.)
const QStringList resourcesOnly{QStringLiteral(":/icons")};

// The folders Qt would search, kept by install() before Qt is sent away
// from them.
struct IconFolders {
    std::vector<std::filesystem::path> themeFolders;
    std::vector<std::filesystem::path> unthemedFolders;
};

std::optional<IconFolders>& installedFolders()
{
    static std::optional<IconFolders> folders;
    return folders;
}

// Qt's own resource folders (":/icons") hold no theme.
IconFolders qtIconFolders()
{
    IconFolders folders;
    for (const QString& folder : QIcon::themeSearchPaths()) {
        if (!folder.startsWith(QLatin1Char(':'))) {
            folders.themeFolders.emplace_back(folder.toStdString());
        }
    }
    for (const QString& folder : QIcon::fallbackSearchPaths()) {
        if (!folder.startsWith(QLatin1Char(':'))) {
            folders.unthemedFolders.emplace_back(folder.toStdString());
        }
    }
    return folders;
}

// The icon theme and its folders, as the desktop's settings give them to Qt.
IconThemeLookup::Places desktopIconPlaces()
{
    IconFolders folders = installedFolders() ? *installedFolders() : qtIconFolders();
    return {
        .themeName = QIcon::themeName().toStdString(),
        .fallbackThemeName = QIcon::fallbackThemeName().toStdString(),
        .themeFolders = std::move(folders.themeFolders),
        .unthemedFolders = std::move(folders.unthemedFolders),
    };
}

// Made anew when the desktop's icon settings change.
IconThemeLookup& themeLookup()
{
    static std::optional<IconThemeLookup> lookup;
    IconThemeLookup::Places places = desktopIconPlaces();
    if (!lookup || lookup->places() != places) {
        lookup.emplace(std::move(places), themeListingLifetime);
    }
    return *lookup;
}

} // namespace

void DesktopIconTheme::install()
{
    if (!installedFolders()) {
        installedFolders() = qtIconFolders();
    }
    QIcon::setThemeSearchPaths(resourcesOnly);
    QIcon::setFallbackSearchPaths(resourcesOnly);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication::setStyle(new ThemeIconStyle(QApplication::style()->name()));
}

std::optional<QImage> DesktopIconTheme::image(std::string_view iconName, int side)
{
    const auto file = themeLookup().find(iconName, side);
    return file ? imageFile(*file, side) : std::nullopt;
}

QIcon DesktopIconTheme::icon(std::string_view iconName)
{
    QIcon icon;
    for (const int side : widgetIconSides) {
        if (const auto found = image(iconName, side)) {
            icon.addPixmap(QPixmap::fromImage(*found));
        }
    }
    return icon;
}

std::optional<QImage> DesktopIconTheme::imageFile(const std::filesystem::path& file, int side)
{
    const auto contents = readRegularFile(file, maximumIconFileSize);
    if (!contents) {
        return std::nullopt;
    }
    QByteArray bytes = QByteArray::fromRawData(contents->data(), static_cast<qsizetype>(contents->size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QByteArray::fromStdString(file.extension().string()).mid(1));
    const QSize size = reader.size();
    const bool vector = reader.format().startsWith("svg");
    if (size.isValid() && (vector || size.width() > side || size.height() > side)) {
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    return image;
}

} // namespace corvella
