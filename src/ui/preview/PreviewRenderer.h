#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "ui/design/ColorScheme.h"
#include "ui/preview/MenuBarGallery.h"
#include "ui/preview/PngFile.h"

class QWidget;

namespace corvella {

class CorvellaStore;

// The command-line preview mode: renders the program's views from sample
// state into sixteen PNG files (the status-image gallery, the dashboard in
// both modes and appearances, the HUD toast, the five settings panes and the
// first two onboarding steps) and reports the folder. No tray icon,
// controller, settings file, hot key, platform backend or network is
// touched. Main thread only; keeps nothing between calls.
namespace PreviewRenderer {

// Makes the application object, writes the files into `outputDir` (created
// with its parents) and prints "Rendered previews to " and the folder's
// absolute path. A file that cannot be written is named on standard error,
// the others are still written, the success line is not printed and the
// status is 1; 0 otherwise. An empty argument, or a folder that cannot be
// made, is said in one line on standard error, with status 1. Needs Qt's offscreen platform chosen in the
// environment and no application object yet.
int run(std::string_view outputDir);

// Makes a view in the appearance it is given.
using ViewFactory = std::function<std::unique_ptr<QWidget>(ColorScheme)>;

// The view made in the appearance, shown off screen at `size` points once
// every pending event is delivered, drawn at 2 pixels per point over the
// appearance's window background.
WriteFailure renderHostedViewPNG(const ViewFactory& makeView, QSize size, bool dark, const QString& file);

// The store's dashboard at the panel's size for its view mode and drawer.
WriteFailure renderHostedPanelPNG(CorvellaStore& store, bool dark, const QString& file);

WriteFailure saveMenuBarGallery(std::span<const GalleryStrip> strips, const QString& file);

} // namespace PreviewRenderer

} // namespace corvella
