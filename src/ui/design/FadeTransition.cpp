/*
 * Shows or hides a child widget at once and plays a fade over the change: on the widget itself
 * when it appears, on a still picture of its place when it goes. Both paths first call finish, so
 * a new fade starts with the old one's effect and picture given up. The tracked pointers are
 * QPointers, which turn null if Qt deletes their objects first.
 */
#include "ui/design/FadeTransition.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVariantAnimation>
#include <QWidget>

#include "ui/design/Motion.h"

namespace corvella {

FadeTransition::FadeTransition(std::chrono::milliseconds duration, QEasingCurve curve, QObject* parent)
    : QObject(parent)
    , duration_(duration)
    , curve_(std::move(curve))
{
}

QVariantAnimation* FadeTransition::running() const { return animation_.data(); }

void FadeTransition::show(QWidget& widget)
{
    finish();
    widget.show();
    if (Motion::animationsEnabled()) {
        fade(widget, 0, 1);
    }
}

void FadeTransition::hide(QWidget& widget)
{
    // Finishing first removes a half-done fade-in's effect, so the picture grabbed below shows the
    // widget at full opacity.
    finish();
    if (Motion::animationsEnabled() && widget.isVisible() && widget.parentWidget() != nullptr) {
        leaving_ = new QLabel(widget.parentWidget());
        leaving_->setAttribute(Qt::WA_TransparentForMouseEvents);
        // What the parent shows there, its own background under the widget.
        leaving_->setPixmap(widget.parentWidget()->grab(widget.geometry()));
        leaving_->setGeometry(widget.geometry());
        leaving_->show();
        leaving_->raise();
        fade(*leaving_, 1, 0);
    }
    widget.hide();
}

void FadeTransition::fade(QWidget& target, double from, double to)
{
    auto* effect = new QGraphicsOpacityEffect(&target);
    effect->setOpacity(from);
    target.setGraphicsEffect(effect);
    fading_ = &target;
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(int(duration_.count()));
    animation_->setEasingCurve(curve_);
    animation_->setStartValue(from);
    animation_->setEndValue(to);
    // The effect is the connection's context: once finish removes it from the widget, which
    // deletes it, the lambda can no longer run on it.
    connect(animation_, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant& opacity) { effect->setOpacity(opacity.toDouble()); });
    connect(animation_, &QVariantAnimation::finished, this, [this] { finish(); });
    animation_->start(QAbstractAnimation::DeleteWhenStopped);
}

// Ends the fade where it would end: the shown widget fully opaque, without
// the effect, and the picture of a hidden one gone.
void FadeTransition::finish()
{
    if (animation_) {
        // Disconnecting first keeps stop from calling back into finish.
        animation_->disconnect(this);
        animation_->stop();
    }
    if (fading_) {
        fading_->setGraphicsEffect(nullptr);
        fading_ = nullptr;
    }
    if (leaving_) {
        leaving_->deleteLater();
        leaving_ = nullptr;
    }
}

} // namespace corvella
