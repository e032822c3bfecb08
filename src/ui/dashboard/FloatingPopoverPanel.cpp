/*
 * Takes a frameless top-level window through showing, resizing and hiding. present() settles the
 * mask and opacity from the compositor state, shows the window and starts the fade;
 * animateGeometry() resizes it, and dismiss() stops both animations and hides it. The animations
 * act through their valueChanged handlers, which write the opacity or geometry to the window and
 * push the request out. Escape and window manager closes go to onEscape, so hiding is left to
 * whoever calls dismiss().
 */
#include "ui/dashboard/FloatingPopoverPanel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainterPath>
#include <QRegion>
#include <QVariantAnimation>

#include "ui/NativeWindows.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/Motion.h"

namespace corvella {

namespace {

constexpr Qt::WindowFlags panelWindowFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

QRegion roundedRegion(QSize size)
{
    const QPainterPath path =
        ContinuousCorners::roundedRect(QRectF(QPointF(), QSizeF(size)), FloatingPopoverPanel::cornerRadius);
    return QRegion(path.toFillPolygon().toPolygon());
}

} // namespace

FloatingPopoverPanel::FloatingPopoverPanel(QSize size, bool translucent)
    : QWidget(nullptr, panelWindowFlags)
    , translucent_(translucent)
    , fade_(new QVariantAnimation(this))
    , resize_(new QVariantAnimation(this))
{
    setWindowTitle(QStringLiteral("Corvella"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // This has to be set before the native window exists, since it decides the kind of surface the
    // window gets.
    if (translucent_) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    resize(size);
    NativeWindows::forApplication().markAsPopup(*this);

    // Each step goes to the server at once: the timer that drives it is no
    // event of the connection, which would send it.
    fade_->setDuration(fadeInDuration);
    fade_->setEasingCurve(Motion::easingCurve(Motion::TimingCurve::easeOut));
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& opacity) {
        setWindowOpacity(opacity.toDouble());
        NativeWindows::forApplication().sendQueuedRequests();
    });
    resize_->setDuration(resizeDuration);
    resize_->setEasingCurve(Motion::easingCurve(Motion::TimingCurve::easeInOut));
    connect(resize_, &QVariantAnimation::valueChanged, this, [this](const QVariant& geometry) {
        setGeometry(geometry.toRect());
        NativeWindows::forApplication().sendQueuedRequests();
    });
}

void FloatingPopoverPanel::setContent(QWidget* content)
{
    content_ = content;
    content->setParent(this);
    content->setGeometry(rect());
    // Changing the parent hides a widget, so it has to be shown again.
    content->show();
}

bool FloatingPopoverPanel::animates() const { return Motion::animationsEnabled() && compositorRunning_; }

void FloatingPopoverPanel::present(const QRect& geometry, bool compositorRunning)
{
    // Stored first, because the mask choice and animates() below both read it.
    compositorRunning_ = compositorRunning;
    masked_ = !(compositorRunning_ && translucent_);
    // A resize still running would overwrite the new geometry at its next step.
    fade_->stop();
    resize_->stop();
    setGeometry(geometry);
    // setGeometry() sends no resize event when the size is unchanged, but the mask may still have
    // to change with the compositor.
    applyMask();
    // Starting at 0 keeps the panel from flashing up opaque before the fade's first step.
    setWindowOpacity(animates() ? 0 : 1);
    show();
    raise();
    activateWindow();
    if (!compositorRunning_) {
        // Nothing keeps the panel over windows restacked while it maps.
        raise();
    }
    // The map request leaves now, before whatever the opening runs next.
    NativeWindows::forApplication().sendQueuedRequests();
    if (animates()) {
        fade_->setStartValue(0.0);
        fade_->setEndValue(1.0);
        fade_->start();
    }
}

void FloatingPopoverPanel::dismiss()
{
    // A fade cut short leaves a partial opacity behind, which the next present() sets anew.
    fade_->stop();
    resize_->stop();
    hide();
}

void FloatingPopoverPanel::animateGeometry(const QRect& geometry)
{
    resize_->stop();
    if (!animates()) {
        setGeometry(geometry);
        return;
    }
    // A call during a resize goes on from the geometry reached: a panel growing from 300 to 400
    // high and redirected at 350 starts its next run at 350.
    resize_->setStartValue(this->geometry());
    resize_->setEndValue(geometry);
    resize_->start();
}

void FloatingPopoverPanel::applyMask()
{
    if (masked_) {
        setMask(roundedRegion(size()));
    } else {
        clearMask();
    }
}

void FloatingPopoverPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (onEscape) {
            onEscape();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

// A close from the window manager (Alt+F4, a taskbar) dismisses the panel
// the way Escape does, through its controller, which thus always knows
// whether the panel is open.
void FloatingPopoverPanel::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (onEscape) {
        onEscape();
    }
}

void FloatingPopoverPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Animated steps that change the size pass through here too, so content and mask keep up with
    // the window.
    if (content_ != nullptr) {
        content_->setGeometry(rect());
    }
    applyMask();
}

void FloatingPopoverPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange && onAppearanceChange) {
        onAppearanceChange();
    }
}

} // namespace corvella
