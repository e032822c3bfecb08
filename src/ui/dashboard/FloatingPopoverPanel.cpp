/*
 * Implements the dashboard's top-level window: how it is shaped, shown, faded, resized and hidden.
 * present records whether a compositor runs, and that answer decides both the shape mask and
 * whether later geometry changes are animated, until present is called again. Two animations write
 * straight to the window's opacity and geometry, so they are stopped before a new value is set or
 * the panel is hidden. Escape and palette changes are passed on through optional callbacks.
 */
#include "ui/dashboard/FloatingPopoverPanel.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainterPath>
#include <QRegion>
#include <QVariantAnimation>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/Motion.h"

namespace corvella {

namespace {

constexpr Qt::WindowFlags panelWindowFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// "_NET_WM_DESKTOP" for a window on every desktop.
constexpr std::uint32_t allDesktops = 0xFFFFFFFF;

QRegion roundedRegion(QSize size)
{
    // The curve is flattened to a polygon with whole-number points, as a region holds only whole
    // pixels; masked corners are therefore stepped, not smoothed.
    const QPainterPath path =
        ContinuousCorners::roundedRect(QRectF(QPointF(), QSizeF(size)), FloatingPopoverPanel::cornerRadius);
    return QRegion(path.toFillPolygon().toPolygon());
}

xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name)
{
    // The 0 asks the server to create the atom if it does not exist yet, so XCB_ATOM_NONE comes
    // back here when there is no reply. The reply is malloc'ed by xcb and belongs to the caller,
    // hence std::free as the deleter.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

FloatingPopoverPanel::FloatingPopoverPanel(QSize size, bool translucent)
    : QWidget(nullptr, panelWindowFlags)
    , translucent_(translucent)
    , fade_(new QVariantAnimation(this))
    , resize_(new QVariantAnimation(this))
{
    setWindowTitle(QStringLiteral("Corvella"));
    // Lets tool tips appear even while the panel is not the active window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    if (translucent_) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    resize(size);

    fade_->setDuration(fadeInDuration);
    fade_->setEasingCurve(Motion::easingCurve(Motion::TimingCurve::easeOut));
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& opacity) { setWindowOpacity(opacity.toDouble()); });
    resize_->setDuration(resizeDuration);
    resize_->setEasingCurve(Motion::easingCurve(Motion::TimingCurve::easeInOut));
    connect(resize_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& geometry) { setGeometry(geometry.toRect()); });
}

void FloatingPopoverPanel::setContent(QWidget* content)
{
    content_ = content;
    // Changing the parent hides a widget, so the show() below is needed even for content that was
    // visible before.
    content->setParent(this);
    content->setGeometry(rect());
    content->show();
}

bool FloatingPopoverPanel::animates() const { return Motion::animationsEnabled() && compositorRunning_; }

void FloatingPopoverPanel::present(const QRect& geometry, bool compositorRunning)
{
    compositorRunning_ = compositorRunning;
    // The mask is left off only when both hold: with a compositor but an opaque panel, or with no
    // compositor, the corners are cut.
    masked_ = !(compositorRunning_ && translucent_);
    // A fade or resize still running would overwrite the opacity and geometry set below on its
    // next step.
    fade_->stop();
    resize_->stop();
    setGeometry(geometry);
    // Setting an unchanged size brings no resize event, yet masked_ may have changed since the
    // last time, so the mask is applied explicitly.
    applyMask();
    // Has to come before show(), which maps the window.
    joinAllDesktops();
    show();
    raise();
    activateWindow();
    if (!compositorRunning_) {
        // Nothing keeps the panel over windows restacked while it maps.
        raise();
    }
    if (animates()) {
        setWindowOpacity(0);
        fade_->setStartValue(0.0);
        fade_->setEndValue(1.0);
        fade_->start();
    } else {
        // A fade stopped by dismiss leaves the opacity partway, so it is put back to full here.
        setWindowOpacity(1);
    }
}

void FloatingPopoverPanel::dismiss()
{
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
    // Starting from the current geometry keeps an interrupted resize smooth: stopped at height 500
    // on the way from 400 to 600, the next one starts at 500.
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

// Qt has no notion of a window on every desktop; the window manager reads
// the wish from the unmapped window when it maps it.
void FloatingPopoverPanel::joinAllDesktops()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // On a platform other than X11 there is no such interface, and the property is skipped.
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t desktop = internedAtom(connection, "_NET_WM_DESKTOP");
    if (desktop == XCB_ATOM_NONE) {
        return;
    }
    // winId() creates the native window if there is none yet, so the property can be set before
    // the first show. The value is one item of 32 bits.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(winId()), desktop, XCB_ATOM_CARDINAL, 32, 1,
                        &allDesktops);
    xcb_flush(connection);
}

void FloatingPopoverPanel::keyPressEvent(QKeyEvent* event)
{
    // Escape is consumed even when no callback is set; other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        if (onEscape) {
            onEscape();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void FloatingPopoverPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (content_ != nullptr) {
        content_->setGeometry(rect());
    }
    // The mask is cut for one size, so each resize needs a new one.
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
