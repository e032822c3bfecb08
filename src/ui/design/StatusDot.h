#pragma once

#include <QColor>
#include <QWidget>

namespace corvella {

// A filled circle that tells a state at a glance (trusted, running, the
// dashboard's tiling state), centred in the smallest square of whole pixels
// around it.
class StatusDot : public QWidget {
    Q_OBJECT

public:
    StatusDot(double diameter, QColor color, QWidget* parent = nullptr);

    const QColor& color() const { return color_; }
    void setColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double diameter_;
    QColor color_;
};

} // namespace corvella
