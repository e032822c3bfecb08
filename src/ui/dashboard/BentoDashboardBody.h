#pragma once

#include "ui/dashboard/DashboardBody.h"

namespace corvella {

// The body of the wide dashboard: the Accessibility banner (only without
// trust) over two top-aligned columns: the live grid stage (224 high) and the
// layout and actions card on the left, taking what the right column leaves;
// the display topology, the managed-app checklist and the shortcuts summary
// on the right, 266 wide.
class BentoDashboardBody final : public DashboardBody {
    Q_OBJECT

public:
    static constexpr int spacing = 10;
    static constexpr int padding = 14;
    static constexpr int rightColumnWidth = 266;

    BentoDashboardBody(CorvellaStore& store, QueuedRefresh& viewRefresh,
                       std::function<void(std::optional<LayoutPreset>)> onHoverPreset, ColorScheme scheme,
                       QWidget* parent = nullptr);

    QWidget& rightColumn() const { return *rightColumn_; }

private:
    QWidget* rightColumn_;
};

} // namespace corvella
