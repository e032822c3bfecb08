/*
 * Paints a slot number stacked over an application icon on a rounded backdrop. The static paint
 * does the drawing from its arguments alone, so it works on any painter; paintEvent merely passes
 * it the widget's fields and full rectangle. Backdrop, number and icon are drawn inside the
 * rounded clip, and the outline comes last so that it lies over them.
 */
#include "ui/design/SlotFlashMedallionView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <utility>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/CorvellaPopoverBackdrop.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/SystemColors.h"
#include "ui/design/TerminalIconView.h"

namespace corvella {

namespace {

constexpr double iconSide = 16;
constexpr double spacing = 4;

QPen outlinePen(bool isFocused, const QColor& accent, ColorScheme scheme)
{
    if (isFocused) {
        return QPen(SystemColors::withOpacity(accent, 0.8), 1.5);
    }
    const QColor color = scheme == ColorScheme::dark ? QColor::fromRgbF(1, 1, 1, 0.18f) : QColor::fromRgbF(0, 0, 0, 0.14f);
    return QPen(color, 0.75);
}

} // namespace

SlotFlashMedallionView::SlotFlashMedallionView(int slotNumber, std::string bundleID, bool isFocused, ColorScheme scheme,
                                               QWidget* parent)
    : QWidget(parent)
    , slotNumber_(slotNumber)
    , bundleID_(std::move(bundleID))
    , isFocused_(isFocused)
    , scheme_(scheme)
{
}

void SlotFlashMedallionView::paint(QPainter& painter, const QRectF& frame, int slotNumber, const std::string& bundleID,
                                   bool isFocused, ColorScheme scheme)
{
    const QColor accent = (scheme == ColorScheme::dark ? CorvellaPalette::brand() : CorvellaPalette::brandLight()).base;
    const QPainterPath shape = ContinuousCorners::roundedRect(frame, cornerRadius);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setClipPath(shape);
    CorvellaPopoverBackdrop::paint(painter, frame, scheme);

    // Font and metrics both take the painter's device, so the measured height matches the text as
    // it is drawn there.
    const QFont numberFont = DesignFonts::font(24, FontWeight::bold, FontDesign::rounded, *painter.device());
    const QFontMetricsF metrics(numberFont, painter.device());
    // Centres number, gap and icon as one block: with a text height of 28 in a frame 80 high, the
    // block is 28 + 4 + 16 = 48, so it starts at 16 and the icon spans 48 to 64.
    const double top = frame.center().y() - (metrics.height() + spacing + iconSide) / 2;
    painter.setFont(numberFont);
    painter.setPen(isFocused ? accent : SystemColors::primary(scheme));
    painter.drawText(QRectF(frame.left(), top, frame.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                     QString::number(slotNumber));
    const QRectF icon(frame.center().x() - iconSide / 2, top + metrics.height() + spacing, iconSide, iconSide);
    TerminalIconView::paint(painter, icon, bundleID, scheme);

    // The pen is centred on the path, so the rounded clip would cut off its outer half. This also
    // switches off a clip set by the caller, which restore() brings back.
    painter.setClipping(false);
    painter.strokePath(shape, outlinePen(isFocused, accent, scheme));
    painter.restore();
}

void SlotFlashMedallionView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), slotNumber_, bundleID_, isFocused_, scheme_);
}

} // namespace corvella
