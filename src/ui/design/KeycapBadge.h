#pragma once

#include <QString>
#include <QWidget>

#include "ui/design/ColorScheme.h"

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    QString label_;
    bool prominent_;
    ColorScheme scheme_;
};

} // namespace corvella
