/*
 * Keeps one checklist row per shown app and passes clicks on as callbacks. setInputs() first syncs
 * the rows with the apps and then gives every row its state, so a new row has its state by the end
 * of the same call. A click changes nothing here; the card takes on a new scope or selection
 * through setInputs().
 */
#include "ui/dashboard/TerminalChecklistCard.h"

#include <QVBoxLayout>

#include <functional>
#include <utility>

#include "ui/BoxLayouts.h"
#include "ui/dashboard/ManagedAppParts.h"
#include "ui/dashboard/ManagedAppsHeaderRow.h"
#include "ui/design/CorvellaPalette.h"

namespace corvella {

namespace {

constexpr double cardPadding = 10;
constexpr int cardSpacing = 6;
constexpr int rowSpacing = 4;

} // namespace

// The header is given the member callbacks_, because the parameter has already been moved from.
// Members initialise in declaration order, so callbacks_ must stay declared before header_, and
// rowLayout_ before rows_.
TerminalChecklistCard::TerminalChecklistCard(ManagedAppsCallbacks callbacks, ColorScheme scheme, QWidget* parent)
    : BentoGlassCard(CorvellaPalette::emerald().base, false, cardPadding, scheme, parent)
    , callbacks_(std::move(callbacks))
    , scheme_(scheme)
    , header_(new ManagedAppsHeaderRow(
          {QStringLiteral("Selected"), QStringLiteral("All"), {9, FontWeight::semibold}, 6, 1.5}, callbacks_, scheme))
    , rowLayout_(new QVBoxLayout)
    , rows_(*rowLayout_)
{
    rowLayout_->setSpacing(rowSpacing);
    auto* content = new QWidget;
    QVBoxLayout* column = BoxLayouts::column(cardSpacing, content);
    column->addWidget(header_);
    column->addLayout(rowLayout_);
    setContent(content);
}

void TerminalChecklistCard::setInputs(const ManagedAppsInputs& inputs)
{
    // Stored for rowClicked(), which chooses its callback by the scope.
    scopeMode_ = inputs.scopeMode;
    header_->setScopeMode(inputs.scopeMode);
    rows_.sync(ManagedAppParts::shownApps(inputs.terminals), std::identity{}, [this](const ManagedApp& app) {
        auto* row = new TerminalChecklistRow(app, scheme_);
        // The bundle id is captured by value, since the app reference is only good during the
        // sync.
        connect(row, &QAbstractButton::clicked, this, [this, bundleID = app.bundleID] { rowClicked(bundleID); });
        return row;
    });
    for (TerminalChecklistRow* row : rows_.rows()) {
        const std::string& bundleID = row->app().bundleID;
        row->setState(
            {inputs.scopeMode, inputs.enabledBundleIDs.contains(bundleID), inputs.runningBundleIDs.contains(bundleID)});
    }
}

// In the all-apps scope a click only leaves that scope.
void TerminalChecklistCard::rowClicked(const std::string& bundleID)
{
    if (scopeMode_ == AppScopeMode::allVisible) {
        callbacks_.onSetScopeMode(AppScopeMode::selected);
    } else {
        callbacks_.onToggleTerminal(bundleID);
    }
}

void TerminalChecklistCard::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    scheme_ = scheme;
    BentoGlassCard::setColorScheme(scheme);
    header_->setColorScheme(scheme);
    for (TerminalChecklistRow* row : rows_.rows()) {
        row->setColorScheme(scheme);
    }
}

} // namespace corvella
