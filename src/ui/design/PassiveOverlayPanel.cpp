#include "ui/design/PassiveOverlayPanel.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QVariantAnimation>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/Motion.h"

namespace corvella {

namespace {

constexpr Qt::WindowFlags passiveWindowFlags = Qt::ToolTip | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                                               Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                                               Qt::WindowTransparentForInput;

QRegion roundedRegion(QSize size, double cornerRadius)
{
    const QPainterPath path = ContinuousCorners::roundedRect(QRectF(QPointF(), QSizeF(size)), cornerRadius);
    return QRegion(path.toFillPolygon().toPolygon());
}

QPoint interpolated(QPoint from, QPoint to, double progress)
{
    const QPointF point = QPointF(from) + (QPointF(to) - QPointF(from)) * progress;
    return point.toPoint();
}

} // namespace

PassiveOverlayPanel::PassiveOverlayPanel(QSize size, double cornerRadius, bool compositorRunning)
    : QWidget(nullptr, passiveWindowFlags)
    , compositorRunning_(compositorRunning)
    , animation_(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(size);
    if (compositorRunning_) {
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        setMask(roundedRegion(size, cornerRadius));
    }
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyProgress(value.toDouble()); });
}

void PassiveOverlayPanel::setContent(QWidget* content)
{
    content->setParent(this);
    content->setGeometry(rect());
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PassiveOverlayPanel::present(QPoint topLeft, double opacity)
{
    move(topLeft);
    setWindowOpacity(opacity);
    startOpacity_ = targetOpacity_ = opacity;
    startTopLeft_ = targetTopLeft_ = topLeft;
    show();
    if (!compositorRunning_) {
        // Without a compositor nothing keeps the panel over windows that are
        // restacked while it maps; one more raise puts it back on top.
        raise();
    }
}

void PassiveOverlayPanel::animateTo(double opacity, QPoint topLeft, std::chrono::milliseconds duration,
                                    const QEasingCurve& curve)
{
    animation_->stop();
    startOpacity_ = windowOpacity();
    startTopLeft_ = pos();
    targetOpacity_ = opacity;
    targetTopLeft_ = topLeft;
    if (!Motion::animationsEnabled() || !compositorRunning_ || duration.count() <= 0) {
        applyProgress(1);
        return;
    }
    animation_->setDuration(static_cast<int>(duration.count()));
    animation_->setEasingCurve(curve);
    animation_->start();
}

void PassiveOverlayPanel::finishAnimation()
{
    animation_->stop();
    applyProgress(1);
}

void PassiveOverlayPanel::applyProgress(double progress)
{
    setWindowOpacity(startOpacity_ + (targetOpacity_ - startOpacity_) * progress);
    move(interpolated(startTopLeft_, targetTopLeft_, progress));
}

} // namespace corvella
