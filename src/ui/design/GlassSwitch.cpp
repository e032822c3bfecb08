/*
 * Paints a track and a knob from one number, position_, and turns a click into a call of the
 * owner's callback. The click leaves isOn_ alone; the owner answers through setOn, which slides
 * the knob by spring if called during the callback and places it at once otherwise. Each spring
 * step writes position_ and repaints, so the knob's place and the track's colour move together.
 */
#include "ui/design/GlassSwitch.h"

#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/SoftShadow.h"
#include "ui/design/SpringAnimation.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

QColor mix(const QColor& from, const QColor& to, double amount)
{
    // Blends each channel in a straight line, alpha included: halfway from alpha 0.16 to 1 is
    // 0.58.
    const auto blend = [amount](float a, float b) { return float(a + (b - a) * amount); };
    return QColor::fromRgbF(blend(from.redF(), to.redF()), blend(from.greenF(), to.greenF()),
                            blend(from.blueF(), to.blueF()), blend(from.alphaF(), to.alphaF()));
}

} // namespace

GlassSwitch::GlassSwitch(bool isOn, QColor activeColor, std::function<void()> onToggle, ColorScheme scheme,
                         QWidget* parent)
    : QWidget(parent)
    , isOn_(isOn)
    , activeColor_(activeColor)
    , onToggle_(std::move(onToggle))
    , scheme_(scheme)
    , position_(isOn ? 1 : 0)
    , animation_(new SpringAnimation(Spring::tap(), this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        position_ = value.toDouble();
        update();
    });
}

void GlassSwitch::setOn(bool isOn)
{
    if (isOn_ == isOn) {
        return;
    }
    isOn_ = isOn;
    const double target = isOn ? 1 : 0;
    if (isReportingTap_) {
        // Starts from where the knob is drawn now, so a tap during a slide turns it round without
        // a jump.
        animation_->run(position_, target);
    } else {
        // The spring has to stop before position_ is set, or its next step would move the knob off
        // its new place.
        animation_->stop();
        position_ = target;
    }
    update();
}

void GlassSwitch::setActiveColor(const QColor& activeColor)
{
    if (activeColor_ != activeColor) {
        activeColor_ = activeColor;
        update();
    }
}

void GlassSwitch::setOnToggle(std::function<void()> onToggle) { onToggle_ = std::move(onToggle); }

void GlassSwitch::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        update();
    }
}

QRectF GlassSwitch::knobRect(bool isOn)
{
    // The knob rests at x = 1.75 when off and at 28 - 1.75 - 12.5 = 13.75 when on, a travel of 12.
    const double x = isOn ? trackSize.width() - knobPadding - knobDiameter : knobPadding;
    return {x, knobPadding, knobDiameter, knobDiameter};
}

QRectF GlassSwitch::knobRect() const
{
    const QRectF off = knobRect(false);
    const double travel = knobRect(true).x() - off.x();
    // position_ is not clamped here, so the spring's overshoot shows: 1.05 puts the knob at 1.75 +
    // 12.6 = 14.35, still inside the track.
    return off.translated(travel * position_, 0);
}

QSize GlassSwitch::sizeHint() const { return trackSize.toSize(); }

QColor GlassSwitch::trackColor() const
{
    const QColor offColor =
        SystemColors::withOpacity(SystemColors::primary(scheme_), scheme_ == ColorScheme::dark ? 0.18 : 0.16);
    // Unlike the knob, the colour is held between its two ends, since an overshoot could push a
    // channel out of range.
    return mix(offColor, activeColor_, std::clamp(position_, 0.0, 1.0));
}

void GlassSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = trackSize.height() / 2;
    painter.fillPath(ContinuousCorners::roundedRect(QRectF(QPointF(0, 0), trackSize), radius), trackColor());

    QPainterPath knob;
    knob.addEllipse(knobRect());
    SoftShadow::paint(painter, knob, QColor::fromRgbF(0, 0, 0, 0.25f), 1.5, {0, 0.5});
    painter.fillPath(knob, Qt::white);
}

void GlassSwitch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    isPressed_ = true;
}

void GlassSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool wasPressed = std::exchange(isPressed_, false);
    // Letting go outside the switch cancels the tap, and without a callback there is nobody to
    // report it to.
    if (!wasPressed || !rect().contains(event->position().toPoint()) || !onToggle_) {
        return;
    }
    // A value the owner sets from the callback is the tap's change, and moves
    // with the tap spring. The owner may also delete the switch (a list that
    // rebuilds its rows) or replace the callback while it runs.
    const QPointer<GlassSwitch> self(this);
    const std::function<void()> onToggle = onToggle_;
    isReportingTap_ = true;
    onToggle();
    if (self) {
        isReportingTap_ = false;
    }
}

} // namespace corvella
