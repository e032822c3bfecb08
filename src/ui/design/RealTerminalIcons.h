#pragma once

#include <QImage>

#include <optional>
#include <string_view>

namespace corvella {

class Workspace;

// The icons of installed applications: the icon named by the application's
// desktop entry, looked up in the icon theme (or read from the absolute path
// the entry names), trimmed to a square and kept for the life of the process.
// Icon files are read only when they are regular files of a sane size, so an
// entry naming a FIFO or a device gets the fallback tile instead of a hang.
// Only icons that were found are kept, so a missing application is asked for
// again on every lookup.
//
// Main thread only.
namespace RealTerminalIcons {

// The workspace the lookups ask, given once at start. Without one (the
// preview, tests) every lookup misses.
void setWorkspace(Workspace* workspace);

// The normalised icon of the installed application with that bundle
// identifier: 64 × 64 device-independent pixels (its device-pixel ratio makes
// up the crop's pixel size). None when the workspace knows no such
// application or no image is found for its icon name.
std::optional<QImage> icon(std::string_view bundleID);

} // namespace RealTerminalIcons

} // namespace corvella
