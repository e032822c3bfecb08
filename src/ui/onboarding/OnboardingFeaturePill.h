#pragma once

#include <QString>
#include <QWidget>

#include <string>

#include "ui/design/ColorScheme.h"
#include "ui/design/SymbolTextLine.h"

namespace corvella {

// One selling point under the welcome demo: a brand-coloured symbol and a
// title, centred in an outlined rounded pill that widens to the space it is
// given.
class OnboardingFeaturePill : public QWidget {
    Q_OBJECT

public:
    static constexpr double verticalPadding = 6;
    static constexpr double spacing = 5;
    static constexpr double cornerRadius = 8;
    static constexpr double points = 10.5;

    OnboardingFeaturePill(std::string symbol, QString title, ColorScheme scheme, QWidget* parent = nullptr);

    const QString& title() const { return title_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SymbolTextLine line() const;

    std::string symbol_;
    QString title_;
    ColorScheme scheme_;
};

} // namespace corvella
