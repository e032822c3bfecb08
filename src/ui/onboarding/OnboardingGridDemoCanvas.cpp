/*
 * Paints six numbered tiles on a tray and animates them between two arrangements. tileFrame
 * computes where a tile rests, and displayedTileFrame mixes that target with the frame saved in
 * from_ while the transition runs. setTiled saves the frames, flips the state and starts the
 * transition, whose callback stores the progress and asks for a repaint. Painting reads its tile
 * positions through displayedTileFrame, so a repaint at any moment shows the current mix.
 */
#include "ui/onboarding/OnboardingGridDemoCanvas.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr double trayInset = 6;
constexpr double tileGap = 5;
constexpr int columns = 3;
constexpr double trayRadius = 9;
constexpr double tileRadius = 5.5;
constexpr double badgeSide = 15;
constexpr double badgeInset = 4.5;
constexpr double badgeRadius = 4;

bool isDark(ColorScheme scheme) { return scheme == ColorScheme::dark; }

QRectF interpolate(const QRectF& from, const QRectF& to, double progress)
{
    // Progress is not clamped, so a curve that passes 1 carries the tile beyond its target: from
    // 10 to 20 at 1.1 gives 21.
    const auto mix = [progress](double a, double b) { return a + (b - a) * progress; };
    return {mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
            mix(from.height(), to.height())};
}

} // namespace

const std::array<QRectF, OnboardingGridDemoCanvas::tileCount>& OnboardingGridDemoCanvas::messyRects()
{
    static const std::array<QRectF, tileCount> rects{{
        {0.04, 0.06, 0.36, 0.52},
        {0.25, 0.22, 0.38, 0.54},
        {0.52, 0.05, 0.40, 0.48},
        {0.10, 0.42, 0.36, 0.48},
        {0.44, 0.36, 0.34, 0.54},
        {0.60, 0.44, 0.35, 0.48},
    }};
    return rects;
}

OnboardingGridDemoCanvas::OnboardingGridDemoCanvas(bool isTiled, Scheduler& scheduler, ColorScheme scheme,
                                                   QWidget* parent)
    : QWidget(parent)
    , isTiled_(isTiled)
    , scheme_(scheme)
    , transition_(scheduler, [this](double progress) {
        progress_ = progress;
        update();
    })
{
    setFixedHeight(canvasHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OnboardingGridDemoCanvas::setTiled(bool isTiled, const TransitionCurve& curve)
{
    // Without this return, a repeated call would restart the transition towards the arrangement
    // already chosen.
    if (isTiled == isTiled_) {
        return;
    }
    // This must come before isTiled_ flips and the new run starts, because displayedTileFrame
    // reads both. A switch in mid-flight then starts from where the tiles are seen, not from a
    // resting place. Overwriting from_ in place is fine, since each tile's frame depends on its
    // own entry alone.
    for (int index = 0; index < tileCount; ++index) {
        from_[std::size_t(index)] = displayedTileFrame(index);
    }
    isTiled_ = isTiled;
    transition_.run(curve);
}

QRectF OnboardingGridDemoCanvas::tileFrame(int index, bool isTiled, QSizeF canvasSize)
{
    QRectF frame;
    if (isTiled) {
        // What is left after both insets and the gaps is shared evenly. A canvas 400 wide gives
        // (400 - 12 - 10) / 3 = 126 per cell, and a height of 126 gives (126 - 12 - 5) / 2 = 54.5.
        const double cellWidth = (canvasSize.width() - 2 * trayInset - (columns - 1) * tileGap) / columns;
        const double cellHeight = (canvasSize.height() - 2 * trayInset - tileGap) / 2;
        // Tiles fill row by row: index 4 lands in column 1, row 1, the middle of the bottom row.
        const int column = index % columns;
        const int row = index / columns;
        frame = QRectF(trayInset + column * (cellWidth + tileGap), trayInset + row * (cellHeight + tileGap), cellWidth,
                       cellHeight);
    } else {
        // Scaling the fractions stretches the pile with the canvas: a left edge of 0.25 on a width
        // of 400 becomes 100.
        frame = QTransform::fromScale(canvasSize.width(), canvasSize.height()).mapRect(messyRects()[std::size_t(index)]);
    }
    // Growing a tile keeps its top-left corner, so on a very small canvas tiles may overlap or run
    // past the tray.
    frame.setSize({std::max(frame.width(), minimumTileSide), std::max(frame.height(), minimumTileSide)});
    return frame;
}

QRectF OnboardingGridDemoCanvas::displayedTileFrame(int index) const
{
    const QRectF target = tileFrame(index, isTiled_, QSizeF(size()));
    // At rest from_ and progress_ are ignored, so a resize takes effect at once. During a run the
    // target still follows the current size while from_ keeps its old coordinates.
    if (!transition_.isRunning()) {
        return target;
    }
    return interpolate(from_[std::size_t(index)], target, progress_);
}

void OnboardingGridDemoCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintTray(painter);
    // Ascending order decides the stacking in the messy pile.
    for (int index = 0; index < tileCount; ++index) {
        paintTile(painter, index);
    }
}

void OnboardingGridDemoCanvas::paintTray(QPainter& painter) const
{
    const QColor fill =
        isDark(scheme_) ? QColor::fromRgbF(0.05f, 0.06f, 0.09f, 0.86f) : QColor::fromRgbF(0.86f, 0.89f, 0.94f, 0.75f);
    const QRectF frame(rect());
    ContinuousCorners::fillOutlined(painter, frame, trayRadius, fill,
                                    SystemColors::withOpacity(SystemColors::primary(scheme_), 0.1), 0.75);
}

void OnboardingGridDemoCanvas::paintTile(QPainter& painter, int index) const
{
    const bool dark = isDark(scheme_);
    const bool highlighted = index == 0;
    const QColor brand = CorvellaPalette::brand().base;
    const QColor primary = SystemColors::primary(scheme_);
    const QRectF frame = displayedTileFrame(index);
    const QPainterPath shape = ContinuousCorners::roundedRect(frame, tileRadius);

    const QColor fill = highlighted ? SystemColors::withOpacity(brand, dark ? 0.28 : 0.2)
                                    : QColor::fromRgbF(1, 1, 1, dark ? 0.08f : 0.92f);
    const QPen outline =
        highlighted ? QPen(brand, 1.2) : QPen(SystemColors::withOpacity(primary, dark ? 0.16 : 0.14), 0.75);
    painter.fillPath(shape, fill);
    painter.strokePath(shape, outline);

    const QRectF badge(frame.left() + badgeInset, frame.top() + badgeInset, badgeSide, badgeSide);
    painter.fillPath(ContinuousCorners::roundedRect(badge, badgeRadius),
                     highlighted ? brand : SystemColors::withOpacity(primary, 0.12));
    painter.setFont(DesignFonts::font(9, FontWeight::bold, FontDesign::rounded, *this));
    painter.setPen(highlighted ? QColor(Qt::white) : SystemColors::secondary(scheme_));
    // Indices start at 0 and the badges at 1.
    painter.drawText(badge, Qt::AlignCenter, QString::number(index + 1));
}

} // namespace corvella
