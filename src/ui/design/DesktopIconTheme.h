#pragma once

#include <QIcon>
#include <QImage>

#include <filesystem>
#include <optional>
#include <string_view>

namespace corvella {

// The desktop's icon theme, for every named icon the program shows: found by
// IconThemeLookup in the folders and theme the desktop's settings give Qt,
// and read as regular files of a sane size only. Qt's own icon loader opens
// theme indexes blocking, so a FIFO in an icon folder would stop the program
// for good; after install() Qt looks only in our resources, which hold no
// theme, and the icons Qt's widgets and dialogs ask the style for come from
// this lookup as well.
//
// Main thread only.
namespace DesktopIconTheme {

// Takes icon lookups over from Qt: keeps the icon folders Qt would search,
// points Qt's loader at our resources alone, has every file dialog made as
// Qt's own widget dialog (a platform theme's native one would read the theme
// files itself) and sets a style whose standard icons come from the theme.
// Once, after the application object is made and before any widget is.
void install();

// The image of the icon named `iconName` in the theme, in the size that fits
// `side` pixels best and scaled down to it when larger; none when no theme
// has the icon or its file cannot be read.
std::optional<QImage> image(std::string_view iconName, int side);

// The icon named `iconName` at the sizes of small widgets; a null icon when
// the theme has none.
QIcon icon(std::string_view iconName);

// The image in `file`, read only when it is a regular file of a sane size. An
// image larger than `side`, and any vector image, is scaled to fit it.
std::optional<QImage> imageFile(const std::filesystem::path& file, int side);

} // namespace DesktopIconTheme

} // namespace corvella
