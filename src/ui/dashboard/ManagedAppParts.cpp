/*
 * Builds the pieces the managed-app cards share: the capped app list, the icon-name-dot row and
 * the header with its two buttons. Measuring and painting a row use the same sizes and spacing, so
 * a card can reserve a row's width first and paint into it later. The header keeps the current
 * scope mode and colour scheme, and a change to either goes through one restyling step. A click on
 * the scope button only reports the wanted mode; the header changes when it is told the new mode.
 */
#include "ui/dashboard/ManagedAppParts.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

#include "ui/BoxLayouts.h"
#include "ui/dashboard/DashboardCardParts.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/TerminalIconView.h"

namespace corvella {

namespace {

constexpr int headerSpacing = 6;

} // namespace

std::vector<ManagedApp> ManagedAppParts::shownApps(const std::vector<ManagedApp>& terminals)
{
    // Taking the smaller count keeps the end iterator inside a short list: six apps give the first
    // four, two give both, none gives an empty list.
    const std::size_t count = std::min(terminals.size(), shownAppLimit);
    return {terminals.begin(), terminals.begin() + std::ptrdiff_t(count)};
}

double ManagedAppParts::AppLabel::width(const QString& name, const QPaintDevice& device) const
{
    // Must add up the same parts as paint(), or a row given this width would cut its name. With a
    // 14 icon, spacing 5, a 60-wide name and a 6 dot: 14 + 5 + 60 + 5 + 6 = 90.
    double total = iconSize + spacing + DashboardPainting::textWidth(name, nameStyle, device);
    if (dotDiameter > 0) {
        total += spacing + dotDiameter;
    }
    return total;
}

void ManagedAppParts::AppLabel::paint(QPainter& painter, const QString& name, const std::string& bundleID, double left,
                                      const QRectF& box, ColorScheme scheme) const
{
    const double midY = box.center().y();
    // The save and restore confine the opacity to the icon, so the name and dot keep their full
    // strength.
    painter.save();
    painter.setOpacity(iconOpacity);
    TerminalIconView::paint(painter, QRectF(left, midY - iconSize / 2, iconSize, iconSize), bundleID, scheme);
    painter.restore();

    const double nameLeft = left + iconSize + spacing;
    // The dot's room is set aside before the name is measured, so a long name gives way and the
    // dot stays visible.
    const double dotSpace = dotDiameter > 0 ? spacing + dotDiameter : 0;
    // With nameLeft 19, a right edge of 100 and 11 for the dot, the name gets at most 70. In a
    // very narrow box this goes negative, hence the clamp to 0 when drawing.
    const double nameWidth =
        std::min(DashboardPainting::textWidth(name, nameStyle, *painter.device()), box.right() - nameLeft - dotSpace);
    DashboardPainting::drawLine(painter, name, nameStyle, nameColor,
                                QRectF(nameLeft, box.top(), std::max(nameWidth, 0.0), box.height()));
    if (dotDiameter > 0) {
        DashboardPainting::fillCircle(painter, {nameLeft + nameWidth + spacing + dotDiameter / 2, midY}, dotDiameter,
                                      CorvellaPalette::emerald().base);
    }
}

ManagedAppsHeaderRow::ManagedAppsHeaderRow(ScopeButtonStyle style, const ManagedAppsCallbacks& callbacks,
                                           ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , style_(std::move(style))
    , scheme_(scheme)
    , caption_(DashboardCardParts::caption(QStringLiteral("MANAGED APPS"), scheme))
    , scopeButton_(new PlainButton({}, {},
                                   [this, onSetScopeMode = callbacks.onSetScopeMode] {
                                       // Reads mode_ at click time, so the request is the opposite
                                       // of the mode last set. The callback is captured by value
                                       // because `callbacks` is only a reference.
                                       onSetScopeMode(mode_ == AppScopeMode::selected ? AppScopeMode::allVisible
                                                                                      : AppScopeMode::selected);
                                   }))
    , manageButton_(new PlainButton(QStringLiteral("Manage…"), {}, callbacks.onManageApps))
{
    QHBoxLayout* row = BoxLayouts::row(headerSpacing, this);
    row->addWidget(caption_, 0, Qt::AlignVCenter);
    row->addWidget(scopeButton_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(manageButton_, 0, Qt::AlignVCenter);
    // The scope button has no text until this runs, and setScopeMode() skips a mode equal to the
    // initial one, so it can't be left to the first setter call.
    applyLooks();
}

void ManagedAppsHeaderRow::setScopeMode(AppScopeMode mode)
{
    if (mode_ != mode) {
        mode_ = mode;
        applyLooks();
    }
}

void ManagedAppsHeaderRow::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        // applyLooks() restyles only the buttons, so the caption needs the scheme separately.
        caption_->setColorScheme(scheme);
        applyLooks();
    }
}

void ManagedAppsHeaderRow::applyLooks()
{
    const bool allVisible = mode_ == AppScopeMode::allVisible;
    const bool dark = scheme_ == ColorScheme::dark;
    const QColor emerald = CorvellaPalette::emerald().base;
    PlainButton::Look scope;
    scope.textStyle = style_.textStyle;
    scope.foreground = allVisible
        ? ColorSchemes::pick(scheme_, CorvellaPalette::emerald(), CorvellaPalette::emeraldLight()).base
        : SystemColors::secondary(scheme_);
    scope.shape = PlainButton::Shape::capsule;
    scope.fill = allVisible ? SystemColors::withOpacity(emerald, dark ? 0.18 : 0.12)
                            : SystemColors::withOpacity(SystemColors::primary(scheme_), 0.07);
    scope.horizontalPadding = style_.horizontalPadding;
    // Padding counts above and below: a line height of 13 with padding 3 gives 19.
    scope.height = DashboardPainting::lineHeight(style_.textStyle, *this) + 2 * style_.verticalPadding;
    scopeButton_->setText(allVisible ? style_.allVisibleText : style_.selectedText);
    scopeButton_->setLook(scope);
    manageButton_->setLook(DashboardCardParts::textButtonLook(CorvellaPalette::accentTextBlue(scheme_), *this));
}

} // namespace corvella
