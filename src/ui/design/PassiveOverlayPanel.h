#pragma once

#include <QEasingCurve>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <chrono>

class QVariantAnimation;

namespace corvella {

// A passive overlay window: frameless, above other windows, bypassing the
// window manager (so it is on every desktop and beside full-screen windows),
// never focused or activating, and transparent for input, so clicks reach the
// windows below. Its content widget draws the rounded shape.
//
// With a compositor the window is translucent and larger than its content by
// a margin on every side, where it draws its own soft shadow. Without one it
// is exactly the content's size, a rounded shape mask in the continuous
// corner style cuts the corners off, and it is raised once more after it is
// shown. Either way the window system is given the first frame as the
// window's background before the window is mapped
// (NativeWindows::setBackground), so the panel never shows what lay on the
// screen before its first paint.
//
// Positions are the content's, so the content stays where it is asked to be
// whatever the margin. Opacity and position move together: animated only
// while animations are on and a compositor runs, otherwise they jump to
// their end values.
//
// Main thread only.
class PassiveOverlayPanel final : public QWidget {
    Q_OBJECT

public:
    PassiveOverlayPanel(QSize contentSize, double cornerRadius, bool compositorRunning);

    bool compositorRunning() const { return compositorRunning_; }
    // The room around the content on each side: the shadow's, with a
    // compositor; none without.
    int margin() const { return margin_; }
    // Where the content is, in Qt's global coordinates.
    QRect contentGeometry() const;

    // Takes the content and makes it fill the content area.
    void setContent(QWidget* content);

    // Shows the panel with its content's top-left corner at `contentTopLeft`
    // and with `opacity`, without activating anything.
    void present(QPoint contentTopLeft, double opacity);

    // Moves opacity and the content's position to the targets over `duration`.
    void animateTo(double opacity, QPoint contentTopLeft, std::chrono::milliseconds duration,
                   const QEasingCurve& curve);
    // Ends a running animation at its targets.
    void finishAnimation();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void moveContentTo(QPoint contentTopLeft);
    void applyProgress(double progress);
    void prepareFirstFrame();

    bool compositorRunning_;
    int margin_;
    QSize contentSize_;
    double cornerRadius_;
    QWidget* content_ = nullptr;
    // Drawn under the content, over the whole panel: the shadow with a
    // compositor; without one (and without a margin) the content itself with
    // its antialiased edge made opaque, so the pixels the mask keeps along
    // the edge show the content's colour rather than the window's background.
    QImage underlay_;
    QVariantAnimation* animation_;
    double startOpacity_ = 1;
    double targetOpacity_ = 1;
    QPoint startTopLeft_;
    QPoint targetTopLeft_;
};

} // namespace corvella
