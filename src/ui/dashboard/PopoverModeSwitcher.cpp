/*
 * Paints a two-segment switch and turns clicks into mode choices. Painting, hit testing, tool tips
 * and the size hint all take their geometry from segmentRect(), so they agree on where a segment
 * lies. A click is remembered in pressed_ on the press and reported through onSelect_ on the
 * release. It leaves selection_ as it is: the highlight moves when setSelection() is called.
 */
#include "ui/dashboard/PopoverModeSwitcher.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>
#include <utility>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/SoftShadow.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

constexpr double symbolPoints = 10.5;
constexpr double outlineWidth = 0.75;

const char* symbolName(PopoverViewMode mode)
{
    return mode == PopoverViewMode::compact ? "rectangle.grid.1x2" : "square.grid.2x2";
}

} // namespace

PopoverModeSwitcher::PopoverModeSwitcher(PopoverViewMode selection, std::function<void(PopoverViewMode)> onSelect,
                                         ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , selection_(selection)
    , onSelect_(std::move(onSelect))
    , scheme_(scheme)
{
    // The segments lie at fixed offsets from the top-left corner, so a layout must not stretch the
    // widget: the track would grow while the segments stayed put.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Does not call onSelect_, so an owner can call this from inside that callback without starting a
// loop.
void PopoverModeSwitcher::setSelection(PopoverViewMode selection)
{
    if (selection_ != selection) {
        selection_ = selection;
        update();
    }
}

void PopoverModeSwitcher::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        update();
    }
}

QRectF PopoverModeSwitcher::segmentRect(PopoverViewMode mode)
{
    // Compact spans x from 2 to 26. Bento starts at 2 + 1 * (24 + 2) = 28 and ends at 52.
    const double index = mode == PopoverViewMode::compact ? 0 : 1;
    return {padding + index * (segmentSize.width() + spacing), padding, segmentSize.width(), segmentSize.height()};
}

QString PopoverModeSwitcher::toolTip(PopoverViewMode mode)
{
    return mode == PopoverViewMode::compact
        ? QStringLiteral("Compact — Focused 1-column tiling dashboard")
        : QStringLiteral("Bento — Wide 2-column command center with display map & terminals");
}

QSize PopoverModeSwitcher::sizeHint() const
{
    // Takes bento as the rightmost segment: 52 + 2 gives a width of 54, and 20 + 2 * 2 a height of
    // 24.
    const QRectF last = segmentRect(PopoverViewMode::bento);
    return {int(std::ceil(last.right() + padding)), int(std::ceil(segmentSize.height() + 2 * padding))};
}

// The padding and the gap between the segments belong to neither mode: x = 27 gives nullopt.
std::optional<PopoverViewMode> PopoverModeSwitcher::segmentAt(QPointF position) const
{
    for (const PopoverViewMode mode : allPopoverViewModes()) {
        if (segmentRect(mode).contains(position)) {
            return mode;
        }
    }
    return std::nullopt;
}

bool PopoverModeSwitcher::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const auto mode = segmentAt(help->pos())) {
            // The segment's rectangle makes Qt hide the tip once the pointer leaves it, so the
            // other segment can show its own.
            QToolTip::showText(help->globalPos(), toolTip(*mode), this, segmentRect(*mode).toAlignedRect());
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void PopoverModeSwitcher::paintEvent(QPaintEvent*)
{
    const bool dark = scheme_ == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // A pen is centred on its path. Moving the track in by half the outline width, 0.375, keeps
    // the whole stroke inside the widget.
    const double inset = outlineWidth / 2;
    const QRectF track = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const QPainterPath trackShape = ContinuousCorners::roundedRect(track, track.height() / 2);
    painter.fillPath(trackShape, SystemColors::withOpacity(primary, dark ? 0.08 : 0.07));
    painter.strokePath(trackShape, QPen(SystemColors::withOpacity(primary, dark ? 0.11 : 0.09), outlineWidth));

    for (const PopoverViewMode mode : allPopoverViewModes()) {
        const QRectF segment = segmentRect(mode);
        const bool selected = mode == selection_;
        if (selected) {
            const QPainterPath pill = ContinuousCorners::roundedRect(segment, segment.height() / 2);
            SoftShadow::paint(painter, pill, QColor::fromRgbF(0, 0, 0, dark ? 0.3f : 0.1f), 2, {0, 1});
            painter.fillPath(pill, dark ? QColor::fromRgbF(1, 1, 1, 0.18f) : QColor(Qt::white));
        }
        // The icon font has one weight: selected and unselected differ in tone.
        SystemSymbols::draw(painter, symbolName(mode), segment, symbolPoints,
                            selected ? primary : SystemColors::secondary(scheme_));
    }
}

void PopoverModeSwitcher::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = segmentAt(event->position());
}

void PopoverModeSwitcher::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Taking the value out also clears it, so an old press cannot pair with a later release. The
    // release must hit the pressed segment: pressing at x = 10 and letting go at x = 40 selects
    // nothing.
    const auto pressed = std::exchange(pressed_, std::nullopt);
    if (pressed && segmentAt(event->position()) == pressed && onSelect_) {
        onSelect_(*pressed);
    }
}

} // namespace corvella
