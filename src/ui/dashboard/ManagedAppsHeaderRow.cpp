/*
 * Keeps a caption, a scope button and a manage button in one row and restyles both buttons when
 * the scope mode or colour scheme changes. The setters store the new value and run applyLooks,
 * which derives text, colours and size from mode_, scheme_ and style_. A click on the scope button
 * only reports the opposite mode through the callback; the row itself changes when setScopeMode is
 * called.
 */
#include "ui/dashboard/ManagedAppsHeaderRow.h"

#include <QHBoxLayout>

#include <utility>

#include "ui/BoxLayouts.h"
#include "ui/dashboard/DashboardCardParts.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr int headerSpacing = 6;

} // namespace

ManagedAppsHeaderRow::ManagedAppsHeaderRow(ScopeButtonStyle style, const ManagedAppsCallbacks& callbacks,
                                           ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , style_(std::move(style))
    , scheme_(scheme)
    , caption_(DashboardCardParts::caption(QStringLiteral("MANAGED APPS"), scheme))
    , scopeButton_(new PlainButton({}, {},
                                   [this, onSetScopeMode = callbacks.onSetScopeMode] {
                                       // Reads mode_ when clicked, so one handler serves both
                                       // directions, and calls its own copy of the callback.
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
    // The scope button was created without text, and the setters skip equal values, so a row left
    // in its starting mode would stay blank without this call.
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
        // The caption is told separately because applyLooks covers only the buttons.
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
    // Vertical padding counts above and below: a line height of 14 with padding 3 gives a height
    // of 20.
    scope.height = DashboardPainting::lineHeight(style_.textStyle, *this) + 2 * style_.verticalPadding;
    scopeButton_->setText(allVisible ? style_.allVisibleText : style_.selectedText);
    scopeButton_->setLook(scope);
    manageButton_->setLook(DashboardCardParts::textButtonLook(CorvellaPalette::accentTextBlue(scheme_), *this));
}

} // namespace corvella
