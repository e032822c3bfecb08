#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

#include "ui/design/ColorScheme.h"
#include "ui/design/TextStyle.h"

class QPaintDevice;

namespace corvella {

// The label colours the dashboard uses.
enum class TextTone { primary, secondary };

// One line of plain text in the primary or secondary style, cut off with an
// ellipsis when it does not fit. It prefers its text's full width.
class DashboardLabel : public QWidget {
    Q_OBJECT

public:
    DashboardLabel(QString text, TextStyle style, TextTone tone, ColorScheme scheme, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void setColorScheme(ColorScheme scheme);
    // A colour of its own in place of the tone's; none goes back to the tone.
    void setColor(std::optional<QColor> color);
    QColor color() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    TextStyle style_;
    TextTone tone_;
    ColorScheme scheme_;
    std::optional<QColor> color_;
};

} // namespace corvella
