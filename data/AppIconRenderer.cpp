// Draws the application's icon for the icon theme from the product emblem
// the views draw: an SVG for the scalable size and a PNG for each pixel size,
// laid out as in the hicolor theme:
//   <folder>/scalable/apps/<name>.svg
//   <folder>/<n>x<n>/apps/<name>.png
// Usage: corvella_icon_renderer FOLDER NAME SIZE...

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <string>

#include "ui/design/CorvellaEmblemBadge.h"

namespace {

// The emblem is drawn at its size in the views and scaled, so its grid keeps
// its proportions at every size; a small margin keeps the shape off the edges.
constexpr double emblemPoints = 28;
constexpr double marginShare = 1.0 / 16;

void drawIcon(QPainter& painter, double side)
{
    const double margin = side * marginShare;
    painter.translate(margin, margin);
    painter.scale((side - 2 * margin) / emblemPoints, (side - 2 * margin) / emblemPoints);
    corvella::CorvellaEmblemBadge::paint(painter, QRectF(0, 0, emblemPoints, emblemPoints));
}

bool writeSvg(const QString& path, const QString& name)
{
    constexpr int side = 256;
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setTitle(name);
    generator.setSize(QSize(side, side));
    generator.setViewBox(QRect(0, 0, side, side));
    QPainter painter;
    if (!painter.begin(&generator)) {
        return false;
    }
    drawIcon(painter, side);
    return painter.end();
}

bool writePng(const QString& path, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawIcon(painter, side);
    painter.end();
    return image.save(path, "PNG");
}

bool makeFolder(const QString& path) { return QDir().mkpath(path); }

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FOLDER NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QString scalable = folder + QStringLiteral("/scalable/apps");
    if (!makeFolder(scalable) || !writeSvg(scalable + QLatin1Char('/') + name + QStringLiteral(".svg"), name)) {
        std::fprintf(stderr, "%s: cannot write the scalable icon in %s\n", argv[0], qPrintable(scalable));
        return 1;
    }
    for (int index = 3; index < argc; ++index) {
        const int side = std::stoi(argv[index]);
        const QString sized = folder + QStringLiteral("/%1x%1/apps").arg(side);
        if (!makeFolder(sized) || !writePng(sized + QLatin1Char('/') + name + QStringLiteral(".png"), side)) {
            std::fprintf(stderr, "%s: cannot write the %d px icon in %s\n", argv[0], side, qPrintable(sized));
            return 1;
        }
    }
    return 0;
}
