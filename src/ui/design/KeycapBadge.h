#pragma once

#include <QString>
#include <QWidget>

#include "ui/design/ColorScheme.h"

class QPainter;
class QPaintDevice;

namespace corvella {

// A key-combination label drawn as a small key cap; prominent caps sit on
// coloured surfaces and are drawn in white.
class KeycapBadge : public QWidget {
    Q_OBJECT

public:
    static constexpr double horizontalPadding = 5;
    static constexpr double verticalPadding = 1.5;
    static constexpr double cornerRadius = 4;

    KeycapBadge(QString label, bool prominent, ColorScheme scheme, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    void setLabel(const QString& label);
    void setProminent(bool prominent);
    void setColorScheme(ColorScheme scheme);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The cap's size around `label` drawn on `device`.
    static QSizeF size(const QString& label, const QPaintDevice& device);
    // Draws the cap filling `frame`, for painted rows.
    static void paint(QPainter& painter, const QRectF& frame, const QString& label, bool prominent,
                      ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QFont labelFont(const QPaintDevice& device);

    QString label_;
    bool prominent_;
    ColorScheme scheme_;
};

} // namespace corvella
