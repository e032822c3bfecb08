/*
 * A slider that works in whole step indices and does its own painting and mouse handling on top of
 * QSlider. SliderSteps converts between indices and stored values, while knobCenterX and
 * positionAt convert between indices and pixels and must stay inverses of each other, or the knob
 * would drift from the pointer. Mouse input goes through QSlider's slider position, which with
 * tracking on emits valueChanged; showValue sets the position silently.
 */
#include "ui/settings/SettingsSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "core/WholeNumber.h"
#include "ui/design/SoftShadow.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

// The control accent of the track's filled part.
const QColor trackAccent = QColor::fromRgbF(0.0f, 0.48f, 1.0f);

} // namespace

double SliderSteps::value(int index) const { return double(index) * multiplier / divisor; }

int SliderSteps::index(double value) const
{
    // With multiplier 1 and divisor 20, a stored 0.56 gives 11.2 and so index 11. Neither factor
    // may be 0.
    const std::int64_t nearest = truncatedWholeNumber(std::round(value * divisor / multiplier));
    // Limited while still 64 bits wide, so a huge value ends on the last step and does not
    // overflow int. The first index must not exceed the last.
    return int(std::clamp<std::int64_t>(nearest, firstIndex, lastIndex));
}

SettingsSlider::SettingsSlider(SliderSteps steps, ColorScheme scheme, QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , steps_(steps)
    , scheme_(scheme)
{
    setRange(steps.firstIndex, steps.lastIndex);
    setSingleStep(1);
    setPageStep(1);
    setTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SettingsSlider::showValue(double value)
{
    // Blocking the signals keeps a value read from the settings from coming back as a user's
    // change. The repaint still happens, as QSlider does not rely on a signal for it.
    const QSignalBlocker blocker(this);
    setValue(steps_.index(value));
}

QSize SettingsSlider::sizeHint() const { return {120, int(knobDiameter) + 2}; }
QSize SettingsSlider::minimumSizeHint() const { return {int(knobDiameter) * 2, int(knobDiameter) + 2}; }

// The centre stays half a knob away from either end. At width 120 with steps 0 to 10, step 5 lies
// at 7 + 106 × 5 / 10 = 60. A range of a single step counts as a span of 1, which avoids dividing
// by zero.
double SettingsSlider::knobCenterX(int position) const
{
    const double radius = knobDiameter / 2;
    const int span = std::max(maximum() - minimum(), 1);
    return radius + (width() - knobDiameter) * double(position - minimum()) / span;
}

// The reverse of knobCenterX: x = 60 gives (60 − 7) / 106 = 0.5 and so step 5 of 10. A pointer
// beyond either end gives the first or last step.
int SettingsSlider::positionAt(double x) const
{
    const double travel = std::max(width() - knobDiameter, 1.0);
    const double fraction = std::clamp((x - knobDiameter / 2) / travel, 0.0, 1.0);
    return minimum() + int(std::lround(fraction * (maximum() - minimum())));
}

void SettingsSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double centerY = height() / 2.0;
    const double knobX = knobCenterX(sliderPosition());
    // The track reaches half its height past the knob's end positions, so its round ends are
    // centred on them: at width 120 it runs from 5 to 115.
    const QRectF track(knobDiameter / 2 - trackHeight / 2, centerY - trackHeight / 2,
                       width() - knobDiameter + trackHeight, trackHeight);
    const double radius = trackHeight / 2;
    const bool dark = scheme_ == ColorScheme::dark;
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColors::withOpacity(SystemColors::primary(scheme_), dark ? 0.18 : 0.12));
    painter.drawRoundedRect(track, radius, radius);
    painter.setBrush(trackAccent);
    // The filled part stops at the knob's centre, where the knob painted afterwards covers its
    // end.
    painter.drawRoundedRect(QRectF(track.left(), track.top(), knobX - track.left(), trackHeight), radius, radius);

    QPainterPath knob;
    knob.addEllipse(QPointF(knobX, centerY), knobDiameter / 2, knobDiameter / 2);
    SoftShadow::paint(painter, knob, QColor::fromRgbF(0, 0, 0, 0.3f), 1.5, {0, 0.5});
    painter.fillPath(knob, Qt::white);
    painter.strokePath(knob, QPen(QColor::fromRgbF(0, 0, 0, dark ? 0.25f : 0.12f), 0.5));
}

void SettingsSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The slider must be down before it moves: QSlider reports sliderMoved only while it is, and
    // the move and release handlers check the same state.
    setSliderDown(true);
    setSliderPosition(positionAt(event->position().x()));
}

void SettingsSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    setSliderPosition(positionAt(event->position().x()));
}

void SettingsSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button during a drag does not end it.
    if (event->button() != Qt::LeftButton || !isSliderDown()) {
        event->ignore();
        return;
    }
    setSliderDown(false);
}

void SettingsSlider::wheelEvent(QWheelEvent* event) { event->ignore(); }

} // namespace corvella
