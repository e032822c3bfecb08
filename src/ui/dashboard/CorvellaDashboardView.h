#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include "core/LayoutPreset.h"
#include "state/CorvellaStore.h"
#include "ui/dashboard/DashboardFooterView.h"
#include "ui/dashboard/DashboardHeaderView.h"
#include "ui/dashboard/StudioDrawerView.h"
#include "ui/design/ColorScheme.h"

namespace corvella {

class BentoDashboardBody;
class CompactDashboardBody;
class CorvellaHairline;
class DashboardBody;
class DashboardOutline;
class FadeTransition;
class OverlayScrollView;
class QueuedRefresh;

// The root of the dashboard, in the popover panel and in the preview: the
// header, the studio drawer while the store shows it, the body of the
// store's view mode (scrolling, taking the height left) and the footer,
// separated by hairlines, on the backdrop inside a rounded outline.
//
// It reads the store and builds every callback of the header, drawer and
// footer; each reads the store's delegate when it is called and sends one
// command (a toggle sends the negation of the store's value at that moment).
// It holds one state of its own, the preset hovered in the layout card,
// which survives a change of mode.
//
// Values change in place as soon as the store changes. Which body shows,
// whether the drawer and the banner show, and the cards' inputs follow in
// one queued refresh (at most one per event-loop turn), so a command sent
// from a click never removes the clicked widget under its own handler. The
// drawer fades in and out as it comes and goes.
//
// Main thread only; the store must outlive the view.
class CorvellaDashboardView : public QWidget {
    Q_OBJECT

public:
    static constexpr double cornerRadius = 14;

    CorvellaDashboardView(CorvellaStore& store, ColorScheme scheme, QWidget* parent = nullptr);

    ColorScheme colorScheme() const { return scheme_; }
    void setColorScheme(ColorScheme scheme);

    std::optional<LayoutPreset> hoveredPreset() const { return hoveredPreset_; }
    // The setter the layout card is given; the body follows in the refresh.
    void setHoveredPreset(std::optional<LayoutPreset> preset);

    // The header's status line for the store's state: the platform's words
    // for missing access, "Display disconnected", "Zoomed · Ctrl+Alt+Z to
    // restore", or "Auto · 3/6 panes" ("Manual" with automatic tiling off).
    static QString headerStatusText(const CorvellaStore& store);

    DashboardHeaderView& header() const { return *header_; }
    StudioDrawerView& drawer() const { return *drawer_; }
    DashboardFooterView& footer() const { return *footer_; }
    // The body of the mode shown now.
    DashboardBody& body() const;
    QueuedRefresh& viewRefresh() const { return *refresh_; }
    // Whether the drawer (and its hairline) shows now.
    bool isDrawerShown() const;
    FadeTransition& drawerFade() const { return *drawerFade_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void storeChanged();
    void applyValues();
    void applyStructure();
    DashboardBody& bodyFor(PopoverViewMode mode);

    DashboardHeaderView::Values headerValues() const;
    StudioDrawerView::Values drawerValues() const;
    DashboardFooterView::Values footerValues() const;
    DashboardHeaderView::Callbacks headerCallbacks();
    StudioDrawerView::Callbacks drawerCallbacks();
    DashboardFooterView::Callbacks footerCallbacks();

    CorvellaStore& store_;
    ColorScheme scheme_;
    std::optional<LayoutPreset> hoveredPreset_;
    QueuedRefresh* refresh_;
    FadeTransition* drawerFade_;
    DashboardHeaderView* header_;
    CorvellaHairline* drawerHairline_;
    StudioDrawerView* drawer_;
    std::vector<CorvellaHairline*> hairlines_;
    OverlayScrollView* scrollView_;
    QWidget* bodies_;
    CompactDashboardBody* compactBody_ = nullptr;
    BentoDashboardBody* bentoBody_ = nullptr;
    DashboardBody* shownBody_ = nullptr;
    DashboardFooterView* footer_;
    DashboardOutline* outline_;
};

} // namespace corvella
