#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QString>
#include <QTextDocument>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

#include "ui/design/Motion.h"

namespace corvella::test {

// Widgets under test move nothing: values jump to their ends, as in the preview.
class AnimationsOff {
public:
    AnimationsOff() { Motion::setAnimationsEnabled(false); }
    ~AnimationsOff() { Motion::setAnimationsEnabled(wereEnabled_); }
    AnimationsOff(const AnimationsOff&) = delete;
    AnimationsOff& operator=(const AnimationsOff&) = delete;

private:
    bool wereEnabled_ = Motion::animationsEnabled();
};

// The text a Qt tool tip or label in its automatic format shows for `text`:
// what looks like markup is read as rich text.
inline QString shownAsAutomaticText(const QString& text)
{
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The widget painted at `size` over an opaque background, without the window
// background a top-level widget would otherwise get.
inline QImage render(QWidget& widget, QSize size, QColor background = Qt::black)
{
    widget.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// `top` composited over the opaque `bottom`.
inline QColor over(const QColor& top, const QColor& bottom)
{
    const double alpha = top.alphaF();
    const auto channel = [alpha](double a, double b) { return float(a * alpha + b * (1 - alpha)); };
    return QColor::fromRgbF(channel(top.redF(), bottom.redF()), channel(top.greenF(), bottom.greenF()),
                            channel(top.blueF(), bottom.blueF()));
}

inline ::testing::AssertionResult colorNear(const QColor& actual, const QColor& expected, int tolerance = 2)
{
    const bool near = std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << actual.name().toStdString() << ", expected "
                                         << expected.name().toStdString();
}

inline void sendMouse(QWidget& widget, QEvent::Type type, QPointF position)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, position, widget.mapToGlobal(position), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// A press and a release of the left button at the same place.
inline void click(QWidget& widget, QPointF position)
{
    sendMouse(widget, QEvent::MouseButtonPress, position);
    sendMouse(widget, QEvent::MouseButtonRelease, position);
}

// One notch of the mouse wheel turned towards the user over `position` of
// `widget`, delivered as Qt delivers the window system's wheel: to the widget
// under the pointer, then to each parent in turn until one takes it. (Qt
// hands a wheel event that a program sends to its receiver alone.)
inline void wheelDown(QWidget& widget, QPointF position)
{
    constexpr int notch = 120;
    QWidget* receiver = &widget;
    while (receiver != nullptr) {
        QWheelEvent event(position, receiver->mapToGlobal(position), QPoint(), QPoint(0, -notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        if ((QCoreApplication::sendEvent(receiver, &event) && event.isAccepted()) || receiver->isWindow()) {
            return;
        }
        position = receiver->mapToParent(position);
        receiver = receiver->parentWidget();
    }
}

} // namespace corvella::test
