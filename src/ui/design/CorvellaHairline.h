#pragma once

#include <QWidget>

#include "ui/design/ColorScheme.h"

namespace corvella {

// A separator line 0.75 points high across the width it is given. The widget
// is one pixel high (widgets have whole sizes); the line fills its top 0.75.
class CorvellaHairline : public QWidget {
    Q_OBJECT

public:
    static constexpr double lineHeight = 0.75;

    explicit CorvellaHairline(ColorScheme scheme, QWidget* parent = nullptr);

    void setColorScheme(ColorScheme scheme);
    static QColor lineColor(ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorScheme scheme_;
};

} // namespace corvella
