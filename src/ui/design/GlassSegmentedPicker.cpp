/*
 * Divides the widget's width into equal segments and paints the track, the pills and the labels on
 * them. Painting and hit testing both take their rectangles from segmentRects, so a click lands on
 * the segment that is drawn there. A press and a release on the same segment end in segmentTapped,
 * and the selection moves only through setSelectedIndex. Called during that report, it starts the
 * spring, whose values drive transition_ and cross-fade two pills; called at another time, it
 * places the pill at once.
 */
#include "ui/design/GlassSegmentedPicker.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "core/WholeNumber.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/SoftShadow.h"
#include "ui/design/SpringAnimation.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr double trackCornerRadius = 7.5;
constexpr double pillCornerRadius = 5.5;
constexpr double labelPoints = 10.5;
// Room beside the widest label in the picker's natural width.
constexpr double labelSideRoom = 8;

} // namespace

std::int64_t roundedSelection(double value) { return truncatedWholeNumber(std::round(value)); }

GlassSegmentedPickerBase::GlassSegmentedPickerBase(QStringList labels, std::optional<int> selectedIndex,
                                                   ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , labels_(std::move(labels))
    , selectedIndex_(selectedIndex)
    , scheme_(scheme)
    , animation_(new SpringAnimation(Spring::tap(), this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        transition_ = value.toDouble();
        update();
    });
}

void GlassSegmentedPickerBase::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        update();
    }
}

void GlassSegmentedPickerBase::setLabels(QStringList labels)
{
    if (labels_ != labels) {
        labels_ = std::move(labels);
        // The natural width depends on the labels, so the layout has to ask for the size hint
        // again.
        updateGeometry();
        update();
    }
}

void GlassSegmentedPickerBase::setSelectedIndex(std::optional<int> index)
{
    if (selectedIndex_ == index) {
        return;
    }
    // Kept for the pill that fades out. With no earlier selection it is empty and the new pill
    // fades in alone.
    previousIndex_ = selectedIndex_;
    selectedIndex_ = index;
    if (isReportingTap_) {
        animation_->run(0.0, 1.0);
    } else {
        // A spring still running from an earlier tap would overwrite transition_ on its next step,
        // so it stops before the value is set.
        animation_->stop();
        transition_ = 1;
    }
    update();
}

QSize GlassSegmentedPickerBase::sizeHint() const
{
    // Measured in the semibold weight of a selected label, so the width does not depend on which
    // one is selected. With three labels, the widest 40 wide, the result is 4 + 3 * (40 + 16) + 2
    // * 2 = 176.
    const QFontMetricsF metrics(DesignFonts::font(labelPoints, FontWeight::semibold, FontDesign::standard, *this));
    double widest = 0;
    for (const QString& label : labels_) {
        widest = std::max(widest, metrics.horizontalAdvance(label));
    }
    const auto count = double(labels_.size());
    const double naturalWidth =
        2 * trackPadding + count * (widest + 2 * labelSideRoom) + std::max(0.0, count - 1) * segmentSpacing;
    return {int(std::ceil(naturalWidth)), int(controlHeight)};
}

QSize GlassSegmentedPickerBase::minimumSizeHint() const
{
    const auto count = double(labels_.size());
    // Leaves the labels out, so a layout may squeeze the segments to nothing; three options need
    // only 4 + 4 = 8. paintLabel elides what no longer fits.
    return {int(std::ceil(2 * trackPadding + std::max(0.0, count - 1) * segmentSpacing)), int(controlHeight)};
}

std::vector<QRectF> GlassSegmentedPickerBase::segmentRects(double trackWidth, int count)
{
    std::vector<QRectF> rects;
    if (count <= 0) {
        return rects;
    }
    // A track 200 wide with three options gives (200 - 4 - 4) / 3 = 64, with segments at 2, 68 and
    // 134; the last ends at 198, which leaves the padding. A track too narrow for its gaps gives
    // widths of 0, not negative ones.
    const double segmentWidth = std::max(0.0, (trackWidth - 2 * trackPadding - (count - 1) * segmentSpacing) / count);
    for (int index = 0; index < count; ++index) {
        rects.emplace_back(trackPadding + index * (segmentWidth + segmentSpacing), trackPadding, segmentWidth,
                           segmentHeight);
    }
    return rects;
}

void GlassSegmentedPickerBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintTrack(painter);
    const std::vector<QRectF> segments = segmentRects(width(), int(labels_.size()));
    // The spring may run past 1, which is no valid opacity, hence the clamp.
    const double incoming = std::clamp(transition_, 0.0, 1.0);
    // The index may date from a longer list of labels, so it is checked against the present
    // segments before use.
    if (previousIndex_ && *previousIndex_ < int(segments.size()) && incoming < 1) {
        paintPill(painter, segments[std::size_t(*previousIndex_)], 1 - incoming);
    }
    if (selectedIndex_ && *selectedIndex_ < int(segments.size())) {
        paintPill(painter, segments[std::size_t(*selectedIndex_)], incoming);
    }
    for (std::size_t index = 0; index < segments.size(); ++index) {
        paintLabel(painter, segments[index], labels_[qsizetype(index)], selectedIndex_ == int(index));
    }
}

void GlassSegmentedPickerBase::paintTrack(QPainter& painter) const
{
    const bool dark = scheme_ == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme_);
    const double lineWidth = 0.75;
    // The pen is centred on the path, so half its width is taken off each side to keep the outline
    // inside the widget.
    const double inset = lineWidth / 2;
    const QRectF track = QRectF(0, 0, width(), controlHeight).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(SystemColors::withOpacity(primary, dark ? 0.1 : 0.08), lineWidth));
    painter.setBrush(SystemColors::withOpacity(primary, dark ? 0.08 : 0.07));
    painter.drawPath(ContinuousCorners::roundedRect(track, trackCornerRadius));
}

void GlassSegmentedPickerBase::paintPill(QPainter& painter, const QRectF& segment, double opacity) const
{
    const bool dark = scheme_ == ColorScheme::dark;
    const QPainterPath pill = ContinuousCorners::roundedRect(segment, pillCornerRadius);
    SoftShadow::paint(painter, pill, QColor::fromRgbF(0, 0, 0, float((dark ? 0.3 : 0.1) * opacity)), 2, {0, 1});
    painter.fillPath(pill, QColor::fromRgbF(1, 1, 1, float((dark ? 0.16 : 1.0) * opacity)));
}

void GlassSegmentedPickerBase::paintLabel(QPainter& painter, const QRectF& segment, const QString& label,
                                          bool selected) const
{
    const QFont font = DesignFonts::font(labelPoints, selected ? FontWeight::semibold : FontWeight::medium,
                                         FontDesign::standard, *this);
    painter.setFont(font);
    painter.setPen(selected ? SystemColors::primary(scheme_) : SystemColors::secondary(scheme_));
    const QString shown = QFontMetricsF(font).elidedText(label, Qt::ElideRight, segment.width());
    painter.drawText(segment, Qt::AlignCenter, shown);
}

std::optional<int> GlassSegmentedPickerBase::segmentAt(QPointF position) const
{
    const std::vector<QRectF> segments = segmentRects(width(), int(labels_.size()));
    for (std::size_t index = 0; index < segments.size(); ++index) {
        // The padding and the gaps belong to no segment: in the track 200 wide, x = 67 lies
        // between the first two and gives no index.
        if (segments[index].contains(position)) {
            return int(index);
        }
    }
    return std::nullopt;
}

void GlassSegmentedPickerBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressedIndex_ = segmentAt(event->position());
}

void GlassSegmentedPickerBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The press is cleared before anything else, so it can report one tap at most. A release on
    // another segment or in a gap drops it.
    const std::optional<int> pressed = std::exchange(pressedIndex_, std::nullopt);
    if (!pressed || segmentAt(event->position()) != pressed) {
        return;
    }
    // A selection the owner sets from the callback is the tap's change, and
    // moves with the tap spring. The owner may also delete the picker while
    // the callback runs.
    const QPointer<GlassSegmentedPickerBase> self(this);
    isReportingTap_ = true;
    segmentTapped(*pressed);
    if (self) {
        isReportingTap_ = false;
    }
}

} // namespace corvella
