/*
 * Stacks a header, a drawer that comes and goes, a scrolling body and a footer over a painted
 * backdrop, and keeps them in line with the store. A change in the store takes two paths: values
 * go to the header, drawer and footer at once, while the drawer's visibility and the body are left
 * to the queued refresh, which runs applyStructure. A hovered preset takes the second path alone.
 * The user's actions leave through callbacks made over the store instead of altering the widgets
 * here.
 */
#include "ui/dashboard/CorvellaDashboardView.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <utility>

#include "ui/BoxLayouts.h"
#include "ui/PlatformText.h"
#include "ui/QueuedRefresh.h"
#include "ui/dashboard/BentoDashboardBody.h"
#include "ui/dashboard/CompactDashboardBody.h"
#include "ui/dashboard/DashboardCommands.h"
#include "ui/dashboard/FloatingPopoverPanel.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaHairline.h"
#include "ui/design/CorvellaPopoverBackdrop.h"
#include "ui/design/FadeTransition.h"
#include "ui/design/Motion.h"
#include "ui/design/OverlayScrollView.h"

namespace corvella {

// The outline over everything, matching the panel's rounded corners.
class DashboardOutline : public QWidget {
public:
    static constexpr double lineWidth = 0.75;

    DashboardOutline(ColorScheme scheme, QWidget* parent) : QWidget(parent), scheme_(scheme)
    {
        // The outline covers the whole view, so without this it would take the clicks meant for
        // the widgets below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setColorScheme(ColorScheme scheme)
    {
        scheme_ = scheme;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on its path, so half the line would fall outside the widget and be cut
        // off. A view 400 wide gets a frame from 0.375 to 399.625, and the radius shrinks by the
        // same 0.375 to keep the curve parallel to the panel's corner.
        const double inset = lineWidth / 2;
        const QRectF frame = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        const QColor color = scheme_ == ColorScheme::dark ? QColor::fromRgbF(1, 1, 1, 0.14f)
                                                          : QColor::fromRgbF(0, 0, 0, 0.12f);
        painter.strokePath(ContinuousCorners::roundedRect(frame, CorvellaDashboardView::cornerRadius - inset),
                           QPen(color, lineWidth));
    }

private:
    ColorScheme scheme_;
};

// The children read store_ and scheme_, and the bodies are given *refresh_, so these members must
// be set before the widgets are built.
CorvellaDashboardView::CorvellaDashboardView(CorvellaStore& store, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , scheme_(scheme)
    , refresh_(new QueuedRefresh([this] { applyStructure(); }, this))
    // The drawer fades while the panel resizes for it, and as long.
    , drawerFade_(new FadeTransition(std::chrono::milliseconds(FloatingPopoverPanel::resizeDuration),
                                     Motion::easingCurve(Motion::TimingCurve::easeInOut), this))
{
    header_ = new DashboardHeaderView(headerValues(), headerCallbacks(), scheme_);
    drawerHairline_ = new CorvellaHairline(scheme_);
    drawer_ = new StudioDrawerView(drawerValues(), drawerCallbacks(), scheme_);
    scrollView_ = new OverlayScrollView(scheme_);
    bodies_ = new QWidget;
    // bodyFor adds the bodies through bodies_->layout(), which is this column.
    BoxLayouts::column(0, bodies_);
    scrollView_->setContent(bodies_);
    footer_ = new DashboardFooterView(footerValues(), footerCallbacks(), scheme_);

    // Keeps each fixed hairline in hairlines_ so that setColorScheme can reach it. The drawer's
    // hairline is held apart because it shows and hides with the drawer.
    const auto hairline = [this] {
        hairlines_.push_back(new CorvellaHairline(scheme_));
        return hairlines_.back();
    };
    QVBoxLayout* stack = BoxLayouts::column(0, this);
    stack->addWidget(header_);
    stack->addWidget(drawerHairline_);
    stack->addWidget(drawer_);
    stack->addWidget(hairline());
    // The stretch gives the scroll view the height that the other rows leave.
    stack->addWidget(scrollView_, 1);
    stack->addWidget(hairline());
    stack->addWidget(footer_);
    // Not part of the column: it lies over the rows, and resizeEvent gives it its size.
    outline_ = new DashboardOutline(scheme_, this);

    connect(&store_, &CorvellaStore::changed, this, [this] { storeChanged(); });
    // Called directly, not through the queue, because body() dereferences shownBody_ and needs a
    // body as soon as the view exists.
    applyStructure();
}

void CorvellaDashboardView::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    scheme_ = scheme;
    header_->setColorScheme(scheme);
    drawerHairline_->setColorScheme(scheme);
    drawer_->setColorScheme(scheme);
    for (CorvellaHairline* line : hairlines_) {
        line->setColorScheme(scheme);
    }
    scrollView_->setColorScheme(scheme);
    // A body not yet built is skipped; bodyFor gives it the scheme_ of the moment when it builds
    // it.
    if (compactBody_ != nullptr) {
        compactBody_->setColorScheme(scheme);
    }
    if (bentoBody_ != nullptr) {
        bentoBody_->setColorScheme(scheme);
    }
    footer_->setColorScheme(scheme);
    outline_->setColorScheme(scheme);
    update();
}

void CorvellaDashboardView::setHoveredPreset(std::optional<LayoutPreset> preset)
{
    // Only a real change asks for a refresh. The header, drawer and footer values do not depend on
    // the hover, so applyValues is not needed.
    if (hoveredPreset_ != preset) {
        hoveredPreset_ = preset;
        refresh_->request();
    }
}

// The first condition that holds wins, from the most to the least pressing: missing trust hides a
// missing display, and that hides a zoomed window.
QString CorvellaDashboardView::headerStatusText(const CorvellaStore& store)
{
    if (!store.isTrusted()) {
        return PlatformText::word(PlatformWord::untrustedStatusLine);
    }
    if (!store.activeDisplay()) {
        return QStringLiteral("Display disconnected");
    }
    if (store.zoomedWindowID()) {
        return QStringLiteral("Zoomed · ") + QString::fromStdString(store.zoomShortcutLabel()) +
            QStringLiteral(" to restore");
    }
    // With automatic tiling, 3 slots filled and a layout for 4, this reads "Auto · 3/4 panes".
    return (store.isAutomatic() ? QStringLiteral("Auto") : QStringLiteral("Manual")) + QStringLiteral(" · ") +
        QString::number(store.slots().size()) + QStringLiteral("/") +
        QString::number(capacity(store.layoutPreset())) + QStringLiteral(" panes");
}

DashboardBody& CorvellaDashboardView::body() const { return *shownBody_; }

// Asks for the drawer's own hidden flag; isVisible() would also be false whenever the view itself
// is not on screen.
bool CorvellaDashboardView::isDrawerShown() const { return !drawer_->isHidden(); }

void CorvellaDashboardView::storeChanged()
{
    applyValues();
    refresh_->request();
}

void CorvellaDashboardView::applyValues()
{
    header_->setValues(headerValues());
    drawer_->setValues(drawerValues());
    footer_->setValues(footerValues());
}

// Can run any number of times: the drawer and the choice of body are compared with what shows now,
// and only a difference starts a fade or a switch. The body's refresh runs each time, which is how
// a new hovered preset gets there.
void CorvellaDashboardView::applyStructure()
{
    const bool drawerShown = store_.showStudioDrawer();
    // The hairline switches at once, without the fade the drawer gets.
    drawerHairline_->setVisible(drawerShown);
    if (drawerShown != isDrawerShown()) {
        if (drawerShown) {
            drawerFade_->show(*drawer_);
        } else {
            drawerFade_->hide(*drawer_);
        }
        // The outline has to stay above its siblings, so it is raised again after either
        // transition is started.
        outline_->raise();
    }
    DashboardBody& shown = bodyFor(store_.viewMode());
    // Refreshed before it is shown, so that a body coming back does not appear with the content it
    // had when it was hidden.
    shown.refresh(hoveredPreset_);
    if (shownBody_ != &shown) {
        if (shownBody_ != nullptr) {
            // The old body goes before the new one comes, so the two do not share the column. On
            // the first run there is none to hide.
            shownBody_->hide();
        }
        shown.show();
        shownBody_ = &shown;
    }
}

// Each body is built on first use and then kept: switching modes only
// changes which one shows, so no card is ever destroyed.
DashboardBody& CorvellaDashboardView::bodyFor(PopoverViewMode mode)
{
    // The bodies report hovering here, and setHoveredPreset brings it back to them through the
    // refresh.
    const auto onHoverPreset = [this](std::optional<LayoutPreset> preset) { setHoveredPreset(preset); };
    if (mode == PopoverViewMode::bento) {
        if (bentoBody_ == nullptr) {
            bentoBody_ = new BentoDashboardBody(store_, *refresh_, onHoverPreset, scheme_);
            // Hidden explicitly before it joins the layout, as Qt would otherwise show a widget
            // added to a visible parent; applyStructure decides when it shows.
            bentoBody_->hide();
            bodies_->layout()->addWidget(bentoBody_);
        }
        return *bentoBody_;
    }
    if (compactBody_ == nullptr) {
        compactBody_ = new CompactDashboardBody(store_, *refresh_, onHoverPreset, scheme_);
        compactBody_->hide();
        bodies_->layout()->addWidget(compactBody_);
    }
    return *compactBody_;
}

// A snapshot of the store, built anew for each change. The zoomed window is reduced to whether
// there is one; the status text is worked out separately.
DashboardHeaderView::Values CorvellaDashboardView::headerValues() const
{
    return {
        .isTrusted = store_.isTrusted(),
        .isAutomatic = store_.isAutomatic(),
        .isZoomed = store_.zoomedWindowID().has_value(),
        .isTiling = store_.isTiling(),
        .statusText = headerStatusText(store_),
        .viewMode = store_.viewMode(),
        .showMenuBarCount = store_.showMenuBarCount(),
        .showStudioDrawer = store_.showStudioDrawer(),
        .tileShortcutLabel = QString::fromStdString(store_.tileShortcutLabel()),
    };
}

StudioDrawerView::Values CorvellaDashboardView::drawerValues() const
{
    // Stays empty while no display is active, so the drawer can tell that apart from a display
    // with a name.
    std::optional<std::string> displayName;
    if (store_.activeDisplay()) {
        displayName = store_.activeDisplay()->name;
    }
    return {
        .menuBarStyle = store_.menuBarStyle(),
        .showHUDFeedback = store_.showHUDFeedback(),
        .showSlotFlash = store_.showSlotFlash(),
        .raiseOnManualTile = store_.raiseOnManualTile(),
        .outerMarginLinked = store_.outerMarginLinked(),
        .outerMargin = store_.outerMargin(),
        .mainRatio = store_.mainRatio(),
        .activeDisplayName = std::move(displayName),
        .activeDisplayHasCustomProfile = store_.activeDisplayHasCustomProfile(),
    };
}

DashboardFooterView::Values CorvellaDashboardView::footerValues() const
{
    // Filled by position: the two booleans must keep the order of the fields in Values, as
    // swapping them would still compile.
    return {store_.gapSize(), store_.isAutomatic(), store_.launchAtLogin()};
}

// Controls that pick a value forward it. The two toggles carry none, so each pairs its setter with
// the store's getter for the same setting.
DashboardHeaderView::Callbacks CorvellaDashboardView::headerCallbacks()
{
    using Delegate = CorvellaActionDelegate;
    return {
        .onSelectViewMode = forwardingCallback(store_, &Delegate::triggerSetViewMode),
        .onToggleMenuBarCount =
            togglingCallback(store_, &Delegate::triggerSetShowMenuBarCount, &CorvellaStore::showMenuBarCount),
        .onToggleStudioDrawer =
            togglingCallback(store_, &Delegate::triggerSetShowStudioDrawer, &CorvellaStore::showStudioDrawer),
        .onTileNow = forwardingCallback(store_, &Delegate::tileNow),
    };
}

// The drawer's callbacks all forward, so what each passes on comes from the control and not from
// the store.
StudioDrawerView::Callbacks CorvellaDashboardView::drawerCallbacks()
{
    using Delegate = CorvellaActionDelegate;
    return {
        .onSelectMenuBarStyle = forwardingCallback(store_, &Delegate::triggerSetMenuBarStyle),
        .onSetHUDFeedback = forwardingCallback(store_, &Delegate::triggerSetShowHUDFeedback),
        .onSetSlotFlash = forwardingCallback(store_, &Delegate::triggerSetShowSlotFlash),
        .onSetRaiseOnManualTile = forwardingCallback(store_, &Delegate::triggerSetRaiseOnManualTile),
        .onSetOuterMarginLinked = forwardingCallback(store_, &Delegate::triggerSetOuterMarginLinked),
        .onSetOuterMargin = forwardingCallback(store_, &Delegate::triggerSetOuterMargin),
        .onSetMainRatio = forwardingCallback(store_, &Delegate::triggerSetMainRatio),
        .onTogglePerDisplayProfile = forwardingCallback(store_, &Delegate::triggerTogglePerDisplayProfile),
    };
}

DashboardFooterView::Callbacks CorvellaDashboardView::footerCallbacks()
{
    using Delegate = CorvellaActionDelegate;
    return {
        .onSelectGap = forwardingCallback(store_, &Delegate::triggerSelectGap),
        .onToggleAutomatic = togglingCallback(store_, &Delegate::triggerSetAutomatic, &CorvellaStore::isAutomatic),
        .onToggleLaunchAtLogin =
            togglingCallback(store_, &Delegate::triggerSetLaunchAtLogin, &CorvellaStore::launchAtLogin),
        // No pane: the settings window stays on the one it shows.
        .onOpenSettings =
            commandCallback(store_, [](Delegate& delegate) { delegate.triggerOpenSettings(std::nullopt); }),
        .onQuit = forwardingCallback(store_, &Delegate::triggerQuit),
    };
}

void CorvellaDashboardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Clipped to the radius the outline follows, so the backdrop leaves the pixels outside the
    // rounded corners untouched.
    painter.setClipPath(ContinuousCorners::roundedRect(QRectF(rect()), cornerRadius));
    CorvellaPopoverBackdrop::paint(painter, QRectF(rect()), scheme_);
}

void CorvellaDashboardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the outline, so each new size has to be passed on here, or it would keep
    // tracing the old edge.
    outline_->setGeometry(rect());
    outline_->raise();
}

} // namespace corvella
