/*
 * Paints a thin knob over a scroll area and keeps it in step with a QScrollBar, which remains the
 * one holder of the position. A value change reveals the knob, the rest timer then starts the
 * fade, and hovering or dragging holds the fade off. Dragging writes the value back to the bar,
 * whose signal reveals the knob again. Opacity goes through setOpacity, since it also decides
 * whether the widget takes mouse events.
 */
#include "ui/design/OverlayScroller.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/Motion.h"

namespace corvella {

namespace {

constexpr int restMilliseconds = 800;
constexpr int fadeMilliseconds = 200;
constexpr double knobEdgeInset = 2;

} // namespace

OverlayScroller::OverlayScroller(QScrollBar& scrollBar, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , scrollBar_(scrollBar)
    , scheme_(scheme)
    , restTimer_(new QTimer(this))
    , fade_(new QVariantAnimation(this))
{
    // Invisible, it lets every press through to the content under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    restTimer_->setSingleShot(true);
    restTimer_->setInterval(restMilliseconds);
    fade_->setDuration(fadeMilliseconds);
    fade_->setEasingCurve(Motion::easingCurve(Motion::TimingCurve::easeIn));
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOpacity(value.toDouble()); });
    connect(restTimer_, &QTimer::timeout, this, &OverlayScroller::fadeOut);
    connect(&scrollBar_, &QScrollBar::valueChanged, this, &OverlayScroller::reveal);
    // When the content comes to fit, the knob vanishes at once; a pending timer or running fade
    // would otherwise go on changing the opacity.
    connect(&scrollBar_, &QScrollBar::rangeChanged, this, [this] {
        if (!isScrollable()) {
            restTimer_->stop();
            fade_->stop();
            setOpacity(0);
        }
        update();
    });
}

void OverlayScroller::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        update();
    }
}

bool OverlayScroller::isScrollable() const { return scrollBar_.maximum() > scrollBar_.minimum(); }

// The knob's share of the track is the page's share of the whole content. With a height of 104, a
// range of 300 and a page of 100, the track is 100 and the length 25, unless minimumKnobLength is
// larger.
QRectF OverlayScroller::knobRect() const
{
    const double track = height() - 2 * knobEdgeInset;
    const double range = scrollBar_.maximum() - scrollBar_.minimum();
    const double page = scrollBar_.pageStep();
    // The lower bound is cut to the track, because std::clamp needs its bounds in order even when
    // the widget is very short.
    const double length = std::clamp(track * page / (range + page), std::min(minimumKnobLength, track), track);
    const double travel = track - length;
    const double share = range > 0 ? (scrollBar_.value() - scrollBar_.minimum()) / range : 0;
    return {width() - knobEdgeInset - knobWidth, knobEdgeInset + travel * share, knobWidth, length};
}

// The inverse of knobRect: a position along the free travel becomes a share of the range, held
// between the two ends.
int OverlayScroller::valueForKnobTop(double knobTop) const
{
    const QRectF knob = knobRect();
    const double travel = height() - 2 * knobEdgeInset - knob.height();
    const double share = travel > 0 ? std::clamp((knobTop - knobEdgeInset) / travel, 0.0, 1.0) : 0;
    return scrollBar_.minimum() + int(std::lround(share * (scrollBar_.maximum() - scrollBar_.minimum())));
}

void OverlayScroller::reveal()
{
    if (!isScrollable()) {
        return;
    }
    // The fade stops first, or its next step would lower the opacity again.
    fade_->stop();
    setOpacity(1);
    if (!dragOffset_ && !isHovered_) {
        // Starting a running timer restarts it, so the rest period counts from the last scroll.
        restTimer_->start();
    }
}

void OverlayScroller::fadeOut()
{
    if (!Motion::animationsEnabled()) {
        setOpacity(0);
        return;
    }
    fade_->setStartValue(opacity_);
    fade_->setEndValue(0.0);
    fade_->start();
}

void OverlayScroller::setOpacity(double opacity)
{
    opacity_ = opacity;
    // At zero opacity presses go to the content beneath; any visible knob takes them.
    setAttribute(Qt::WA_TransparentForMouseEvents, opacity_ <= 0);
    update();
}

void OverlayScroller::paintEvent(QPaintEvent*)
{
    if (opacity_ <= 0 || !isScrollable()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    const QColor knobColor =
        scheme_ == ColorScheme::dark ? QColor::fromRgbF(1, 1, 1, 0.45f) : QColor::fromRgbF(0, 0, 0, 0.45f);
    const QRectF knob = knobRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(knobColor);
    painter.drawPath(ContinuousCorners::roundedRect(knob, knob.width() / 2));
}

void OverlayScroller::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    restTimer_->stop();
    const QRectF knob = knobRect();
    const double y = event->position().y();
    if (y >= knob.top() && y < knob.bottom()) {
        // Remembers where the knob was gripped, so it does not jump to the pointer on the first
        // move.
        dragOffset_ = y - knob.top();
        return;
    }
    scrollBar_.triggerAction(y < knob.top() ? QScrollBar::SliderPageStepSub : QScrollBar::SliderPageStepAdd);
}

void OverlayScroller::mouseMoveEvent(QMouseEvent* event)
{
    if (dragOffset_) {
        scrollBar_.setValue(valueForKnobTop(event->position().y() - *dragOffset_));
    }
}

void OverlayScroller::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    dragOffset_.reset();
    // While the pointer is still over the widget, leaveEvent starts the timer instead.
    if (!isHovered_) {
        restTimer_->start();
    }
}

void OverlayScroller::enterEvent(QEnterEvent*)
{
    isHovered_ = true;
    restTimer_->stop();
    // A hidden knob is not brought up by hovering, only a fading one is restored.
    if (opacity_ > 0) {
        fade_->stop();
        setOpacity(1);
    }
}

void OverlayScroller::leaveEvent(QEvent*)
{
    isHovered_ = false;
    // During a drag the timer waits for the release.
    if (opacity_ > 0 && !dragOffset_) {
        restTimer_->start();
    }
}

} // namespace corvella
