#pragma once

#include <QRectF>
#include <QWidget>

#include <vector>

class QPainter;

namespace corvella {

// The product emblem: a rounded square in the brand gradient holding a small
// two-by-three grid, with a brand-coloured shadow. The same in both schemes.
class CorvellaEmblemBadge : public QWidget {
    Q_OBJECT

public:
    static constexpr double cellSpacing = 1.8;
    static constexpr double cellCornerRadius = 1.1;

    explicit CorvellaEmblemBadge(double size, QWidget* parent = nullptr);

    double badgeSize() const { return size_; }
    QSize sizeHint() const override;

    // The six grid cells of a badge drawn in `frame`: the top row left to
    // right, then the bottom row.
    static std::vector<QRectF> gridCells(const QRectF& frame);
    // Draws the badge without its shadow.
    static void paint(QPainter& painter, const QRectF& frame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double size_;
};

} // namespace corvella
