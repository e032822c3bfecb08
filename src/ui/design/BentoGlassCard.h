#pragma once

#include <QColor>
#include <QWidget>

#include "ui/design/ColorScheme.h"

class QPainter;
class QVBoxLayout;

namespace corvella {

// The glass card every pane is built from: its content, padded, on a light
// fill in a rounded rectangle, with an accent glow in the top-left corner on
// dark and an accent outline when emphasised. The card takes the full width
// it is given; the content fills it inside the padding.
class BentoGlassCard : public QWidget {
    Q_OBJECT

public:
    static constexpr double cornerRadius = 12;

    BentoGlassCard(QColor accent, bool isEmphasized, double padding, ColorScheme scheme, QWidget* parent = nullptr);

    // Puts `content` inside the card, replacing (and deleting) the previous one.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    const QColor& accent() const { return accent_; }
    void setAccent(const QColor& accent);
    bool isEmphasized() const { return isEmphasized_; }
    void setEmphasized(bool isEmphasized);
    void setColorScheme(ColorScheme scheme);

    static void paint(QPainter& painter, const QRectF& frame, const QColor& accent, bool isEmphasized,
                      ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyShadow();

    QColor accent_;
    bool isEmphasized_;
    ColorScheme scheme_;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
};

} // namespace corvella
