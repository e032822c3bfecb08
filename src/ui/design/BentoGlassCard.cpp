/*
 * Paints the card's layers from back to front: white fill, accent glow on dark, then the outline.
 * The static paint() does all of this from its arguments, and paintEvent() just passes it the
 * card's own state. The shadow is kept apart from the painting and has to be applied again when
 * the scheme changes.
 */
#include "ui/design/BentoGlassCard.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/SoftShadow.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

// The accent stays at 0.1 up to a radius of 4, then fades to nothing at 170; halfway, at 85, about
// 0.05 is left. Filling the card's shape keeps the glow inside the rounded corners.
void paintGlow(QPainter& painter, const QPainterPath& shape, const QRectF& frame, const QColor& accent)
{
    constexpr double startRadius = 4;
    constexpr double endRadius = 170;
    QRadialGradient glow(frame.topLeft(), endRadius);
    glow.setColorAt(0, SystemColors::withOpacity(accent, 0.1));
    glow.setColorAt(startRadius / endRadius, SystemColors::withOpacity(accent, 0.1));
    glow.setColorAt(1, SystemColors::withOpacity(accent, 0));
    painter.fillPath(shape, glow);
}

} // namespace

BentoGlassCard::BentoGlassCard(QColor accent, bool isEmphasized, double padding, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , accent_(accent)
    , isEmphasized_(isEmphasized)
    , scheme_(scheme)
    , layout_(new QVBoxLayout(this))
{
    // Layout margins are whole numbers, so a padding of 10.5 becomes 11.
    const int margin = int(std::lround(padding));
    layout_->setContentsMargins(margin, margin, margin, margin);
    layout_->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    applyShadow();
}

void BentoGlassCard::setContent(QWidget* content)
{
    // Without this check, setting the same widget again would delete it and then add the dead
    // pointer.
    if (content_ == content) {
        return;
    }
    // The old content goes at once with all its children, so callers must not keep pointers into
    // it. Passing null just empties the card.
    delete content_;
    content_ = content;
    if (content_ != nullptr) {
        layout_->addWidget(content_);
    }
}

void BentoGlassCard::setAccent(const QColor& accent)
{
    if (accent_ != accent) {
        accent_ = accent;
        update();
    }
}

void BentoGlassCard::setEmphasized(bool isEmphasized)
{
    if (isEmphasized_ != isEmphasized) {
        isEmphasized_ = isEmphasized;
        update();
    }
}

void BentoGlassCard::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        // applyShadow() reads scheme_, so the new value has to be stored first.
        applyShadow();
        update();
    }
}

void BentoGlassCard::paint(QPainter& painter, const QRectF& frame, const QColor& accent, bool isEmphasized,
                           ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    const double lineWidth = isEmphasized ? 1.25 : 0.75;
    const QColor outline = isEmphasized ? SystemColors::withOpacity(accent, 0.75)
                                        : SystemColors::withOpacity(SystemColors::primary(scheme), dark ? 0.11 : 0.09);
    const QPainterPath shape = ContinuousCorners::roundedRect(frame, cornerRadius);

    // The saved state gives the caller's painter back with its own pen, brush and hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, QColor::fromRgbF(1, 1, 1, dark ? 0.052f : 0.9f));
    if (dark) {
        paintGlow(painter, shape, frame, accent);
    }
    // Stroked inside the frame: a widget cannot draw the outer half of a
    // line centred on its edge.
    const double inset = lineWidth / 2;
    painter.setPen(QPen(outline, lineWidth));
    painter.setBrush(Qt::NoBrush);
    // For an emphasised card the line is 1.25 wide, so it moves in by 0.625 and its radius drops
    // to 12 - 0.625 = 11.375, which keeps its outer edge along the frame.
    painter.drawPath(
        ContinuousCorners::roundedRect(frame.adjusted(inset, inset, -inset, -inset), cornerRadius - inset));
    painter.restore();
}

void BentoGlassCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), accent_, isEmphasized_, scheme_);
}

void BentoGlassCard::applyShadow()
{
    // On dark the shadow has an opacity of 0 and so does not show.
    SoftShadow::apply(*this, QColor::fromRgbF(0, 0, 0, scheme_ == ColorScheme::dark ? 0.0f : 0.05f), 3, {0, 1});
}

} // namespace corvella
