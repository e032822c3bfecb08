#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>
#include <string>

#include "ui/design/TextStyle.h"
#include "ui/onboarding/SymbolTextLine.h"

namespace corvella {

// A plain-style button of the onboarding views: no system chrome, only the
// label its look describes (a text with an optional symbol in the text's
// colour before or after it, centred), on an optional rounded fill. A
// pressed button dims.
class OnboardingButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Fill { none, solid, brandGradient };

    struct Symbol {
        std::string name;
        double points;
        bool trailing = false; // after the text instead of before it
    };

    struct Look {
        TextStyle text;
        QColor textColor; // of the text and the symbol
        std::optional<Symbol> symbol;
        double spacing = 0; // between the symbol and the text
        double horizontalPadding = 0; // on each side of the label
        double height = 0; // 0: the label's own height
        bool fillsWidth = false; // takes every width it is offered
        Fill fill = Fill::none;
        QColor fillColor; // for Fill::solid
        double cornerRadius = 0;
    };

    OnboardingButton(const QString& text, Look look, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SymbolTextLine label() const;
    void paintFill(QPainter& painter) const;

    Look look_;
};

} // namespace corvella
