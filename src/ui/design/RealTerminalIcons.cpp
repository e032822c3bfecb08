#include "ui/design/RealTerminalIcons.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/Workspace.h"
#include "ui/design/DesktopIconTheme.h"

namespace corvella {

namespace {

// The side at which an icon is drawn before its margin is trimmed.
constexpr int normalisedPixels = 128;
// Every icon comes out this many device-independent pixels wide and high.
constexpr double iconPoints = 64;
// A pixel with at most this alpha counts as margin.
constexpr int marginAlpha = 40;

Workspace* installedApplications = nullptr;

std::map<std::string, QImage, std::less<>>& cache()
{
    static std::map<std::string, QImage, std::less<>> images;
    return images;
}

QImage withPointSize(QImage image)
{
    image.setDevicePixelRatio(image.width() / iconPoints);
    return image;
}

// The least and greatest column and row of a visible pixel; the least start
// at the side and the greatest at -1, so an image without one gives an empty
// box.
struct VisibleBox {
    int minColumn;
    int maxColumn;
    int minRow;
    int maxRow;
};

VisibleBox visibleBox(const QImage& bitmap)
{
    VisibleBox box{bitmap.width(), -1, bitmap.height(), -1};
    for (int row = 0; row < bitmap.height(); ++row) {
        const auto* pixels = reinterpret_cast<const QRgb*>(bitmap.constScanLine(row));
        for (int column = 0; column < bitmap.width(); ++column) {
            if (qAlpha(pixels[column]) > marginAlpha) {
                box.minColumn = std::min(box.minColumn, column);
                box.maxColumn = std::max(box.maxColumn, column);
                box.minRow = std::min(box.minRow, row);
                box.maxRow = std::max(box.maxRow, row);
            }
        }
    }
    return box;
}

// The origin of a square of `side` centred on the content, kept inside the
// bitmap.
int centredOrigin(int least, int greatest, int side, int pixels)
{
    const double origin = std::round((least + greatest) / 2.0 - side / 2.0);
    return std::clamp(static_cast<int>(origin), 0, pixels - side);
}

// Draws the icon into a square bitmap of `pixels` and cuts its transparent
// margin away around the content, unless the content nearly fills the side
// already. None when the bitmap cannot be allocated.
std::optional<QImage> normalizeSquareImage(const QImage& source, int pixels)
{
    QImage bitmap(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull()) {
        return std::nullopt;
    }
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, pixels, pixels), source);
    }
    const VisibleBox box = visibleBox(bitmap);
    if (box.minColumn < box.maxColumn && box.minRow < box.maxRow) {
        const int side = std::max(box.maxColumn - box.minColumn + 1, box.maxRow - box.minRow + 1);
        const int limit = static_cast<int>(pixels * 0.97);
        if (side < limit) {
            const int x = centredOrigin(box.minColumn, box.maxColumn, side, pixels);
            const int y = centredOrigin(box.minRow, box.maxRow, side, pixels);
            const QImage crop = bitmap.copy(x, y, side, side);
            return withPointSize(crop.isNull() ? bitmap : crop);
        }
    }
    return withPointSize(bitmap);
}

// The image a desktop entry's icon names: an absolute image path, or an icon
// name of the current icon theme.
std::optional<QImage> namedIcon(const std::string& iconName)
{
    const std::filesystem::path path(iconName);
    return path.is_absolute() ? DesktopIconTheme::imageFile(path, normalisedPixels)
                              : DesktopIconTheme::image(iconName, normalisedPixels);
}

} // namespace

void RealTerminalIcons::setWorkspace(Workspace* workspace) { installedApplications = workspace; }

std::optional<QImage> RealTerminalIcons::icon(std::string_view bundleID)
{
    auto& images = cache();
    if (const auto found = images.find(bundleID); found != images.end()) {
        return found->second;
    }
    if (installedApplications == nullptr) {
        return std::nullopt;
    }
    const auto application = installedApplications->installedApplication(bundleID);
    if (!application || !application->iconName) {
        return std::nullopt;
    }
    const auto source = namedIcon(*application->iconName);
    if (!source) {
        return std::nullopt;
    }
    const QImage result = normalizeSquareImage(*source, normalisedPixels).value_or(*source);
    images.emplace(std::string(bundleID), result);
    return result;
}

} // namespace corvella
