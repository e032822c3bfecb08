#pragma once

#include "ui/dashboard/DashboardBody.h"

namespace corvella {

// The body of the narrow dashboard: one column of the Accessibility banner
// (only without trust), the live grid stage (164 high), the layout and
// actions card and the managed-app pill strip, top-aligned.
class CompactDashboardBody final : public DashboardBody {
    Q_OBJECT

public:
    static constexpr int spacing = 9;
    static constexpr int padding = 12;

    CompactDashboardBody(CorvellaStore& store, QueuedRefresh& viewRefresh,
                         std::function<void(std::optional<LayoutPreset>)> onHoverPreset, ColorScheme scheme,
                         QWidget* parent = nullptr);
};

} // namespace corvella
