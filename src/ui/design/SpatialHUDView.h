#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include "state/SpatialHUDMessage.h"
#include "ui/design/ColorScheme.h"

class QPainter;

namespace corvella {

// The toast's content: an icon tile tinted with the accent, then the title
// over the subtitle, each on one line (cut off with an ellipsis), on the
// backdrop, inside a rounded rectangle of radius 14. Drawn at any size; the
// toast is 268 × 52 points.
class SpatialHUDView : public QWidget {
    Q_OBJECT

public:
    static constexpr double cornerRadius = 14;

    SpatialHUDView(SpatialHUDMessage message, ColorScheme scheme, QWidget* parent = nullptr);

    const SpatialHUDMessage& message() const { return message_; }

    // The accent's base colour in the scheme: the plain palette entry when
    // dark, its light counterpart otherwise.
    static QColor accentColor(HUDAccentKind accent, ColorScheme scheme);

    static void paint(QPainter& painter, const QRectF& frame, const SpatialHUDMessage& message, ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SpatialHUDMessage message_;
    ColorScheme scheme_;
};

} // namespace corvella
