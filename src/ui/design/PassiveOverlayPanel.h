#pragma once

#include <QEasingCurve>
#include <QPoint>
#include <QWidget>

#include <chrono>

class QVariantAnimation;

namespace corvella {

// A passive overlay window: frameless, above other windows, bypassing the
// window manager (so it is on every desktop and beside full-screen windows),
// never focused or activating, and transparent for input, so clicks reach the
// windows below. Its content widget fills it and draws the rounded shape;
// with a compositor the rest is transparent, without one a rounded shape mask
// cuts the corners off and the panel is raised once more after it is shown.
//
// Opacity and position move together: animated only while animations are on
// and a compositor runs, otherwise they jump to their end values.
//
// Main thread only.
class PassiveOverlayPanel final : public QWidget {
    Q_OBJECT

public:
    PassiveOverlayPanel(QSize size, double cornerRadius, bool compositorRunning);

    bool compositorRunning() const { return compositorRunning_; }

    // Takes the content and makes it fill the panel.
    void setContent(QWidget* content);

    // Shows the panel at `topLeft` with `opacity`, without activating anything.
    void present(QPoint topLeft, double opacity);

    // Moves opacity and position to the targets over `duration`.
    void animateTo(double opacity, QPoint topLeft, std::chrono::milliseconds duration, const QEasingCurve& curve);
    // Ends a running animation at its targets.
    void finishAnimation();

private:
    void applyProgress(double progress);

    bool compositorRunning_;
    QVariantAnimation* animation_;
    double startOpacity_ = 1;
    double targetOpacity_ = 1;
    QPoint startTopLeft_;
    QPoint targetTopLeft_;
};

} // namespace corvella
