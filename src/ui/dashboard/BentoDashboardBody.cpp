/*
 * Arranges the cards supplied by the DashboardBody base: the banner on top, and below it a left
 * column that stretches beside a right column of fixed width.
 */
#include "ui/dashboard/BentoDashboardBody.h"
#include "ui/BoxLayouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace corvella {

namespace {

QVBoxLayout* columnLayout(QWidget* column, int spacing)
{
    QVBoxLayout* layout = BoxLayouts::column(spacing, column);
    return layout;
}

} // namespace

BentoDashboardBody::BentoDashboardBody(CorvellaStore& store, QueuedRefresh& viewRefresh,
                                       std::function<void(std::optional<LayoutPreset>)> onHoverPreset,
                                       ColorScheme scheme, QWidget* parent)
    : DashboardBody(Kind::bento, store, viewRefresh, std::move(onHoverPreset), scheme, parent)
    , rightColumn_(new QWidget)
{
    auto* leftColumn = new QWidget;
    QVBoxLayout* left = columnLayout(leftColumn, spacing);
    left->addWidget(&liveGridStage());
    left->addWidget(&layoutAndActions());

    rightColumn_->setFixedWidth(rightColumnWidth);
    QVBoxLayout* right = columnLayout(rightColumn_, spacing);
    // displayTopology and shortcutsSummary return pointers, and a layout takes no null widget, so
    // the base must have made both for Kind::bento by now.
    right->addWidget(displayTopology());
    right->addWidget(&managedApps());
    right->addWidget(shortcutsSummary());

    auto* columns = new QHBoxLayout;
    columns->setSpacing(spacing);
    // The left column alone has a stretch factor, so it gets the spare width: a body 700 wide
    // leaves it 700 - 28 - 266 - 10 = 396. Top alignment keeps the shorter column from being
    // stretched or centred.
    columns->addWidget(leftColumn, 1, Qt::AlignTop);
    columns->addWidget(rightColumn_, 0, Qt::AlignTop);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(spacing);
    stack->addWidget(&accessibilityBanner());
    stack->addLayout(columns);
    // Takes up spare height below the columns.
    stack->addStretch(1);
}

} // namespace corvella
