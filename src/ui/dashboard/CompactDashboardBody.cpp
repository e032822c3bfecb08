/*
 * Stacks the banner, the grid stage, the layout card and the managed apps, all supplied by the
 * DashboardBody base, in a single padded column.
 */
#include "ui/dashboard/CompactDashboardBody.h"

#include <QVBoxLayout>

#include <utility>

namespace corvella {

CompactDashboardBody::CompactDashboardBody(CorvellaStore& store, QueuedRefresh& viewRefresh,
                                           std::function<void(std::optional<LayoutPreset>)> onHoverPreset,
                                           ColorScheme scheme, QWidget* parent)
    : DashboardBody(Kind::compact, store, viewRefresh, std::move(onHoverPreset), scheme, parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    column->addWidget(&accessibilityBanner());
    column->addWidget(&liveGridStage());
    column->addWidget(&layoutAndActions());
    column->addWidget(&managedApps());
    // Without this stretch, spare height could be shared out among the cards instead of staying
    // below them.
    column->addStretch(1);
}

} // namespace corvella
