#pragma once

#include <QSlider>

#include "ui/design/ColorScheme.h"

namespace corvella {

// The values a slider offers, as whole step indices: position i stands for
// i × multiplier ÷ divisor. Whole positions keep a dragged slider on its
// steps, and the division gives the exact double a typed value would have
// (11 ÷ 20 is the same double as 0.55).
struct SliderSteps {
    int firstIndex = 0;
    int lastIndex = 0;
    double multiplier = 1;
    double divisor = 1;

    double value(int index) const;
    // The nearest step of a stored value (halves away from zero), within
    // the range; NaN counts as 0.
    int index(double value) const;
};

// A small horizontal slider over step indices: a thin track filled in the
// accent up to a round white knob. A press moves the knob to the pointer at
// once and dragging follows it; every new position is reported through
// valueChanged while dragging. The wheel is left to the pane around it, which
// a user scrolls over the slider on the way to another setting.
class SettingsSlider : public QSlider {
    Q_OBJECT

public:
    static constexpr double knobDiameter = 14;
    static constexpr double trackHeight = 4;

    SettingsSlider(SliderSteps steps, ColorScheme scheme, QWidget* parent = nullptr);

    const SliderSteps& steps() const { return steps_; }
    // The knob's position for a stored value, without reporting it.
    void showValue(double value);
    double steppedValue() const { return steps_.value(this->value()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int positionAt(double x) const;
    double knobCenterX(int position) const;

    SliderSteps steps_;
    ColorScheme scheme_;
};

} // namespace corvella
