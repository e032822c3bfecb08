#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace corvella {

// Why an output file was not fully written; none when it was.
using WriteFailure = std::optional<QString>;

namespace PngFile {

// Encodes `image` as PNG into the file at `path`, replacing what was there.
// The file appears whole or not at all: a null image, an encoding error, or
// a path that cannot be opened or written leaves it as it was.
WriteFailure write(const QImage& image, const QString& path);

} // namespace PngFile

} // namespace corvella
