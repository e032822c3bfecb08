#pragma once

#include <QWidget>

#include <string>

#include "ui/design/ColorScheme.h"

namespace corvella {

// An app row's icon, drawn at an opacity of its own (a graphics effect would
// be lost when the view is rendered into an image).
class AppRowIcon final : public QWidget {
public:
    AppRowIcon(std::string bundleID, ColorScheme scheme, QWidget* parent = nullptr);

    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string bundleID_;
    ColorScheme scheme_;
    double opacity_ = 1;
};

} // namespace corvella
