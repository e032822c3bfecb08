#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <functional>

#include "ui/design/ColorScheme.h"

namespace corvella {

class SpringAnimation;

// An on/off switch: a capsule track, in the active colour when on, with a
// white knob at the trailing end when on and the leading end otherwise. A tap
// only reports the wish through `onToggle`; the owner sets the value, and a
// value set while the tap is reported moves with the tap spring.
class GlassSwitch : public QWidget {
    Q_OBJECT

public:
    static constexpr QSizeF trackSize{28, 16};
    static constexpr double knobDiameter = 12.5;
    static constexpr double knobPadding = 1.75;

    GlassSwitch(bool isOn, QColor activeColor, std::function<void()> onToggle, ColorScheme scheme,
                QWidget* parent = nullptr);

    bool isOn() const { return isOn_; }
    void setOn(bool isOn);
    void setActiveColor(const QColor& activeColor);
    void setOnToggle(std::function<void()> onToggle);
    void setColorScheme(ColorScheme scheme);

    // Where the knob is drawn now, inside the track.
    QRectF knobRect() const;
    // The knob's rest position for a value.
    static QRectF knobRect(bool isOn);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor trackColor() const;

    bool isOn_;
    QColor activeColor_;
    std::function<void()> onToggle_;
    ColorScheme scheme_;
    bool isPressed_ = false;
    bool isReportingTap_ = false;
    // 0 is the off position, 1 the on position; a spring may overshoot both.
    double position_;
    SpringAnimation* animation_;
};

} // namespace corvella
