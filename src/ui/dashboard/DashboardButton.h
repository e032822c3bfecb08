#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "ui/dashboard/DashboardLabel.h"

namespace corvella {

// A plain button of the dashboard: a row of an optional dot, an optional
// system symbol and an optional text, centred on an optional shape that is
// filled and outlined. The pills of the header, its tile button and the
// footer's buttons are all of this kind. The whole rectangle is the hit
// area; a completed click calls `onClick`.
class DashboardButton : public QWidget {
    Q_OBJECT

public:
    enum class Shape { none, capsule, roundedRect, circle };

    static constexpr double dotDiameter = 5.5;
    static constexpr double outlineWidth = 0.75;

    struct Look {
        std::optional<QColor> dot;
        std::string symbol;
        double symbolPoints = 0;
        QString text;
        TextStyle textStyle;
        double spacing = 0;
        QColor foreground;
        Shape shape = Shape::none;
        double cornerRadius = 0;
        QColor fill = Qt::transparent;
        QColor outline = Qt::transparent;
        double horizontalPadding = 0;
        std::optional<double> width; // else the content's width and the padding
        double height = 24;

        friend bool operator==(const Look&, const Look&) = default;
    };

    DashboardButton(Look look, std::function<void()> onClick, QWidget* parent = nullptr);

    const Look& look() const { return look_; }
    void setLook(const Look& look);
    // The symbol's turn about its centre, in degrees.
    void setSymbolRotation(double degrees);
    double symbolRotation() const { return symbolRotation_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double symbolWidth() const;
    double textWidth() const;
    double contentWidth() const;

    Look look_;
    std::function<void()> onClick_;
    double symbolRotation_ = 0;
    bool isPressed_ = false;
};

} // namespace corvella
