/*
 * Lays out a display's symbol, texts, badge and pin button once, then changes them in place
 * through setState. The constructor ends with setState too, so a new row and an updated one take
 * the same path. A click on the pin button only calls the handler passed in; the row does not mark
 * itself active, but waits for the next setState. The background is painted by the row itself, and
 * only while it is active.
 */
#include "ui/settings/DisplayRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "ui/BoxLayouts.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DisplayTopology.h"
#include "ui/design/PlainButton.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"
#include "ui/settings/SettingsLayout.h"
#include "ui/settings/SettingsText.h"

namespace corvella {

namespace {

constexpr double rowCornerRadius = 9;

// A built-in display gets a grey badge and an external one a blue badge, whether or not the
// display is active.
PlainButton::Look kindBadgeLook(bool isBuiltIn, ColorScheme scheme)
{
    PlainButton::Look look = SettingsLayout::pill();
    look.textStyle = {9.5, FontWeight::semibold, FontDesign::standard};
    look.foreground = isBuiltIn ? SystemColors::secondary(scheme) : CorvellaPalette::accentTextBlue(scheme);
    look.fill = isBuiltIn ? SystemColors::withOpacity(SystemColors::primary(scheme), 0.07)
                           : CorvellaPalette::selectionBlueFill(scheme);
    look.horizontalPadding = 6;
    look.verticalPadding = 1.5;
    return look;
}

// Blue marks the active display's button, neutral the others. The padding is the same for both, so
// only the text changes the button's size.
PlainButton::Look pinButtonLook(bool isActive, ColorScheme scheme)
{
    const QColor primary = SystemColors::primary(scheme);
    PlainButton::Look look = SettingsLayout::pill();
    look.textStyle = {10.5, FontWeight::semibold, FontDesign::standard};
    look.foreground = isActive ? CorvellaPalette::accentTextBlue(scheme) : primary;
    look.fill = isActive ? CorvellaPalette::selectionBlueFill(scheme) : SystemColors::withOpacity(primary, 0.075);
    look.outline = isActive ? CorvellaPalette::selectionOutlineBlue(scheme) : SystemColors::withOpacity(primary, 0.11);
    look.horizontalPadding = 10;
    look.verticalPadding = 4.5;
    return look;
}

// How the display was chosen matters only for the active row: an inactive one reads "Pin Display"
// in both modes, while an active one reads "Active (Auto)" or "Pinned".
QString pinButtonText(bool isActive, bool isAutomatic)
{
    if (!isActive) {
        return QStringLiteral("Pin Display");
    }
    return isAutomatic ? QStringLiteral("Active (Auto)") : QStringLiteral("Pinned");
}

} // namespace

DisplayRow::DisplayRow(const DisplayInfo& display, std::function<void(const DisplayInfo&)> onPin, ColorScheme scheme,
                       QWidget* parent)
    : QWidget(parent)
    , display_(display)
    , scheme_(scheme)
    , symbol_(SettingsText::symbol("display", 14, SystemColors::secondary(scheme)))
    , name_(PlainLabel::make({}, {{12, FontWeight::semibold, FontDesign::standard}, SystemColors::primary(scheme)}))
    , kindBadge_(PlainButton::badge({}, kindBadgeLook(false, scheme)))
    , detail_(
          PlainLabel::make({}, {{10, FontWeight::regular, FontDesign::monospaced}, SystemColors::secondary(scheme)}))
    , pinButton_(new PlainButton({}, pinButtonLook(false, scheme)))
{
    // A fixed width keeps the names of all rows aligned, whichever of the two glyphs a row shows.
    symbol_->setFixedWidth(22);
    QHBoxLayout* nameLine = BoxLayouts::row(6);
    nameLine->addWidget(name_);
    nameLine->addWidget(kindBadge_, 0, Qt::AlignVCenter);
    nameLine->addStretch(1);
    QVBoxLayout* texts = BoxLayouts::column(2);
    texts->addLayout(nameLine);
    texts->addWidget(detail_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->setSpacing(10);
    layout->addWidget(symbol_);
    layout->addLayout(texts, 1);
    layout->addWidget(pinButton_, 0, Qt::AlignVCenter);
    // The row is the connection's context, so the handler is not called once the row is destroyed.
    connect(pinButton_, &QAbstractButton::clicked, this, [this, onPin = std::move(onPin)] {
        // A copy: pinning may change the displays shown.
        const DisplayInfo pinned = display_;
        onPin(pinned);
    });
    // Fills in the empty texts and replaces the placeholder looks above. The row starts inactive,
    // so the automatic flag passed here has no visible effect until a later call.
    setState(display, false, true);
}

// Replaces everything the row shows. The display is stored first because detailText reads
// display_, not the argument.
void DisplayRow::setState(const DisplayInfo& display, bool isActive, bool isAutomatic)
{
    display_ = display;
    isActive_ = isActive;
    // A symbol without a glyph leaves the label empty, but the label keeps its width.
    symbol_->setText(SystemSymbols::glyph(display.isBuiltIn ? "laptopcomputer" : "display").value_or(QString()));
    PlainLabel::setColor(*symbol_,
                           isActive ? CorvellaPalette::accentTextBlue(scheme_) : SystemColors::secondary(scheme_));
    name_->setText(QString::fromStdString(display.name));
    kindBadge_->setText(display.isBuiltIn ? QStringLiteral("Built-in") : QStringLiteral("External"));
    kindBadge_->setLook(kindBadgeLook(display.isBuiltIn, scheme_));
    detail_->setText(detailText());
    pinButton_->setText(pinButtonText(isActive, isAutomatic));
    pinButton_->setLook(pinButtonLook(isActive, scheme_));
    // The row's own background depends on isActive_, and changing the child widgets does not by
    // itself repaint it.
    update();
}

// Joins the sizes of the full frame and of the usable frame, in that order, with " · Usable "
// between them.
QString DisplayRow::detailText() const
{
    return DisplayTopology::sizeText(display_.frame) + QStringLiteral(" · Usable ") +
        DisplayTopology::sizeText(display_.visibleFrame);
}

QString DisplayRow::kindText() const { return kindBadge_->text(); }

void DisplayRow::paintEvent(QPaintEvent*)
{
    if (!isActive_) {
        return;
    }
    SettingsLayout::paintRowBackground(
        *this, rowCornerRadius,
        SystemColors::withOpacity(SystemColors::primary(scheme_), scheme_ == ColorScheme::dark ? 0.06 : 0.05));
}

} // namespace corvella
