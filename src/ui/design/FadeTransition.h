#pragma once

#include <QEasingCurve>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QVariantAnimation>

#include <chrono>


namespace corvella {

// A child widget's opacity transition: it fades in when shown and out when
// hidden, over a fixed duration along a curve. Hiding takes the widget out at
// once, so the layout closes over its place, and fades out a picture of its
// place as the parent showed it, left there above its siblings. A new show or hide cuts the running fade short.
// With animations off both happen at once.
//
// Main thread only.
class FadeTransition final : public QObject {
    Q_OBJECT

public:
    FadeTransition(std::chrono::milliseconds duration, QEasingCurve curve, QObject* parent);

    void show(QWidget& widget);
    void hide(QWidget& widget);

    // The fade running now, if any (tests step it).
    QVariantAnimation* running() const;
    // The picture a hide leaves behind while it fades; none otherwise.
    QLabel* leavingPicture() const { return leaving_; }

private:
    void finish();
    void fade(QWidget& target, double from, double to);

    std::chrono::milliseconds duration_;
    QEasingCurve curve_;
    QPointer<QVariantAnimation> animation_;
    QPointer<QWidget> fading_;
    QPointer<QLabel> leaving_;
};

} // namespace corvella
