/*
 * Runs a click-through window that never takes focus and shows one content widget. present()
 * places it, draws what lies under the content and shows it; animateTo() runs a progress from 0 to
 * 1, which applyProgress() turns into opacity and position between the stored start and target.
 * With a compositor the window is translucent and has a margin for its shadow; without one it is
 * masked to the rounded outline and jumps to its targets. Callers give content positions, and the
 * margin is converted here.
 */
#include "ui/design/PassiveOverlayPanel.h"

#include <QPainter>
#include <QRegion>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "ui/NativeWindows.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/Motion.h"
#include "ui/design/SoftShadow.h"

namespace corvella {

namespace {

constexpr Qt::WindowFlags passiveWindowFlags = Qt::ToolTip | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                                               Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                                               Qt::WindowTransparentForInput;

// The panel's own window shadow, drawn only where a compositor blends it.
const QColor shadowColor = QColor::fromRgbF(0, 0, 0, 0.3f);
constexpr double shadowRadius = 7;
const QPointF shadowOffset(0, 3);

// The room left on each side for the blur and the larger offset: 3 * 7 + 3 = 24 points.
int shadowMargin()
{
    const double offset = std::max(std::abs(shadowOffset.x()), std::abs(shadowOffset.y()));
    return static_cast<int>(std::ceil(3 * shadowRadius + offset));
}

// The pixels the rounded outline covers at least half of, as the
// antialiased content is drawn: a flattened polygon of the outline would cut
// the content's edge off.
QRegion roundedRegion(QSize size, double cornerRadius)
{
    QImage coverage(size, QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ContinuousCorners::roundedRect(QRectF(QPointF(), QSizeF(size)), cornerRadius), Qt::black);
    }
    QRegion region;
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* line = coverage.constScanLine(y);
        int x = 0;
        while (x < coverage.width()) {
            const int start = x;
            // Collects one run of covered pixels per pass. Coverage 0, 200, 255, 100 yields a
            // single rectangle at x = 1, two pixels wide.
            while (x < coverage.width() && line[x] >= 128) {
                ++x;
            }
            if (x > start) {
                region += QRect(start, y, x - start, 1);
            }
            // The pixel that ended the run is below the threshold, or past the row's end, so it
            // can be skipped.
            ++x;
        }
    }
    return region;
}

QPoint interpolated(QPoint from, QPoint to, double progress)
{
    const QPointF point = QPointF(from) + (QPointF(to) - QPointF(from)) * progress;
    return point.toPoint();
}

// Every pixel the image covers at all, at full opacity in its own colour.
QImage withOpaqueEdges(const QImage& image)
{
    // This format is not premultiplied, so raising alpha alone keeps an edge pixel's colour;
    // premultiplied values would turn dark.
    QImage opaque = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x) {
            if (qAlpha(line[x]) > 0) {
                line[x] |= 0xFF000000u;
            }
        }
    }
    return opaque;
}

} // namespace

PassiveOverlayPanel::PassiveOverlayPanel(QSize contentSize, double cornerRadius, bool compositorRunning)
    : QWidget(nullptr, passiveWindowFlags)
    , compositorRunning_(compositorRunning)
    , margin_(compositorRunning ? shadowMargin() : 0)
    , contentSize_(contentSize)
    , cornerRadius_(cornerRadius)
    , animation_(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(contentSize + QSize(2 * margin_, 2 * margin_));
    if (compositorRunning_) {
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        setMask(roundedRegion(contentSize, cornerRadius));
    }
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyProgress(value.toDouble()); });
}

QRect PassiveOverlayPanel::contentGeometry() const { return {pos() + QPoint(margin_, margin_), contentSize_}; }

void PassiveOverlayPanel::setContent(QWidget* content)
{
    content_ = content;
    content->setParent(this);
    content->setGeometry(QRect(QPoint(margin_, margin_), contentSize_));
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PassiveOverlayPanel::present(QPoint contentTopLeft, double opacity)
{
    moveContentTo(contentTopLeft);
    setWindowOpacity(opacity);
    // With start and target equal, a late animation tick or finishAnimation() leaves the panel
    // where it was presented.
    startOpacity_ = targetOpacity_ = opacity;
    startTopLeft_ = targetTopLeft_ = contentTopLeft;
    // Comes before show() so that the first picture is ready when the window maps.
    prepareFirstFrame();
    show();
    if (!compositorRunning_) {
        // Without a compositor nothing keeps the panel over windows that are
        // restacked while it maps; one more raise puts it back on top.
        raise();
    }
}

void PassiveOverlayPanel::animateTo(double opacity, QPoint contentTopLeft, std::chrono::milliseconds duration,
                                    const QEasingCurve& curve)
{
    // The current opacity and position become the new start, so a call during an animation carries
    // on from there without a jump.
    animation_->stop();
    startOpacity_ = windowOpacity();
    startTopLeft_ = contentGeometry().topLeft();
    targetOpacity_ = opacity;
    targetTopLeft_ = contentTopLeft;
    // The targets are already stored, so a full step lands exactly on them.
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

void PassiveOverlayPanel::paintEvent(QPaintEvent*)
{
    if (underlay_.isNull()) {
        return;
    }
    QPainter painter(this);
    // The image carries its own pixel ratio, so drawing it at the origin covers the widget in
    // points.
    painter.drawImage(QPointF(0, 0), underlay_);
}

void PassiveOverlayPanel::moveContentTo(QPoint contentTopLeft) { move(contentTopLeft - QPoint(margin_, margin_)); }

void PassiveOverlayPanel::applyProgress(double progress)
{
    // The easing is already in the progress, so the mix is linear: at 0.25, a move from y = 100 to
    // 120 stands at 105.
    setWindowOpacity(startOpacity_ + (targetOpacity_ - startOpacity_) * progress);
    moveContentTo(interpolated(startTopLeft_, targetTopLeft_, progress));
}

void PassiveOverlayPanel::prepareFirstFrame()
{
    const double ratio = devicePixelRatioF();
    if (compositorRunning_) {
        underlay_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        underlay_.setDevicePixelRatio(ratio);
        underlay_.fill(Qt::transparent);
        // This painter ends with its block, before the grab below reads the image it draws on.
        QPainter painter(&underlay_);
        const QRectF content(QPointF(margin_, margin_), QSizeF(contentSize_));
        SoftShadow::paint(painter, ContinuousCorners::roundedRect(content, cornerRadius_), shadowColor, shadowRadius,
                          shadowOffset);
    } else if (content_ != nullptr) {
        // Lies under the content, so half-transparent edge pixels blend with their own colour
        // instead of the window's background. The margin is 0 here, so both line up.
        underlay_ = withOpaqueEdges(content_->grab().toImage());
    }
    // The grab calls paintEvent(), so the underlay must be complete by now.
    NativeWindows::forApplication().setBackground(*this, grab().toImage());
}

} // namespace corvella
