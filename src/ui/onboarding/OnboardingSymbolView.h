#pragma once

#include <QColor>
#include <QWidget>

#include <optional>
#include <string>

namespace corvella {

// A system symbol centred in a fixed box, optionally on a filled circle
// that fills the box.
class OnboardingSymbolView : public QWidget {
    Q_OBJECT

public:
    OnboardingSymbolView(std::string symbol, double points, QColor color, QSize size, QWidget* parent = nullptr);

    const std::string& symbol() const { return symbol_; }
    const QColor& color() const { return color_; }
    void setSymbol(std::string symbol, QColor color);
    void setCircleFill(std::optional<QColor> fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
    double points_;
    QColor color_;
    std::optional<QColor> circleFill_;
};

} // namespace corvella
