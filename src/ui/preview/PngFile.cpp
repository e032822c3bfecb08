/*
 * Encodes into the temporary file behind QSaveFile, which takes the place of the target in
 * commit(), so a return before that leaves the earlier file untouched.
 */
#include "ui/preview/PngFile.h"

#include <QImageWriter>
#include <QSaveFile>

namespace corvella {

WriteFailure PngFile::write(const QImage& image, const QString& path)
{
    if (image.isNull()) {
        return QStringLiteral("the image could not be drawn");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        return writer.errorString();
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

} // namespace corvella
