/*
 * Shows the managed apps in one of two forms on the same card: a row of pills or a summary line.
 * setInputs() picks the form from the scope and feeds the same app list to both, so the hidden
 * form is up to date when the scope changes. Clicks on a pill go out through the toggle callback,
 * and the card alters no state of its own for them.
 */
#include "ui/dashboard/TerminalPillStripCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "ui/BoxLayouts.h"
#include "ui/PlatformText.h"
#include "ui/dashboard/DashboardPainting.h"
#include "ui/dashboard/ManagedAppParts.h"
#include "ui/dashboard/ManagedAppsHeaderRow.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"
#include "ui/design/TerminalIconView.h"

namespace corvella {

namespace {

constexpr double cardPadding = 10;
constexpr int cardSpacing = 6;
constexpr int pillSpacing = 6;

constexpr double summaryHorizontalPadding = 8;
constexpr double summaryVerticalPadding = 5.5;
constexpr double summaryCornerRadius = 7;
constexpr double summaryDotDiameter = 6;
constexpr double summarySpacing = 7;
constexpr double summaryIconSize = 15;
constexpr double summaryIconSpacing = 4;
constexpr TextStyle summaryTextStyle{10.5, FontWeight::medium};

} // namespace

// The all-apps scope's line: a green dot, what is tiled, and the shown apps'
// icons at the trailing end.
class TerminalPillStripCard::Summary : public QWidget {
public:
    explicit Summary(ColorScheme scheme)
        : scheme_(scheme)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setApps(std::vector<ManagedApp> apps)
    {
        // setInputs() passes the list on each call, so an equal one is dropped here to save a
        // repaint.
        if (apps_ != apps) {
            apps_ = std::move(apps);
            update();
        }
    }

    void setColorScheme(ColorScheme scheme)
    {
        scheme_ = scheme;
        update();
    }

    // The width of 0 asks for nothing, as the Expanding policy takes what the card offers. The
    // height is at least 15 + 2 * 5.5 = 26.
    QSize sizeHint() const override
    {
        const double content = std::max(summaryIconSize, DashboardPainting::lineHeight(summaryTextStyle, *this));
        return {0, int(std::ceil(content + 2 * summaryVerticalPadding))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF frame(rect());
        const double fillOpacity = scheme_ == ColorScheme::dark ? 0.05 : 0.045;
        painter.fillPath(ContinuousCorners::roundedRect(frame, summaryCornerRadius),
                         SystemColors::withOpacity(SystemColors::primary(scheme_), fillOpacity));
        const QRectF inside = frame.adjusted(summaryHorizontalPadding, 0, -summaryHorizontalPadding, 0);
        const double midY = inside.center().y();

        double iconsLeft = inside.right();
        // Three icons take 3 * 15 + 2 * 4 = 53. The check for an empty list is needed because
        // size() is unsigned: size() - 1 would wrap round to a huge number.
        if (!apps_.empty()) {
            iconsLeft -= double(apps_.size()) * summaryIconSize + double(apps_.size() - 1) * summaryIconSpacing;
        }
        double x = iconsLeft;
        for (const ManagedApp& app : apps_) {
            TerminalIconView::paint(painter, QRectF(x, midY - summaryIconSize / 2, summaryIconSize, summaryIconSize),
                                    app.bundleID, scheme_);
            x += summaryIconSize + summaryIconSpacing;
        }

        DashboardPainting::fillCircle(painter, {inside.left() + summaryDotDiameter / 2, midY}, summaryDotDiameter,
                                      CorvellaPalette::emerald().base);
        const double textLeft = inside.left() + summaryDotDiameter + summarySpacing;
        // The text gets what the dot and the icons leave. At a width of 300 with three icons, it
        // starts at 8 + 6 + 7 = 21, the icons start at 292 - 53 = 239, and the text is 239 - 7 -
        // 21 = 211 wide.
        DashboardPainting::drawLine(
            painter, PlatformText::word(PlatformWord::allAppsSummary), summaryTextStyle,
            SystemColors::secondary(scheme_),
            QRectF(textLeft, frame.top(), iconsLeft - summarySpacing - textLeft, frame.height()));
    }

private:
    ColorScheme scheme_;
    std::vector<ManagedApp> apps_;
};

// The initialisers build on each other: the header takes callbacks_ rather than the moved-from
// argument, the layout needs pillRow_, and pills_ needs the layout. Members are initialised in the
// order of their declaration, so that order must be kept in the class.
TerminalPillStripCard::TerminalPillStripCard(ManagedAppsCallbacks callbacks, ColorScheme scheme, QWidget* parent)
    : BentoGlassCard(CorvellaPalette::emerald().base, false, cardPadding, scheme, parent)
    , callbacks_(std::move(callbacks))
    , scheme_(scheme)
    , header_(new ManagedAppsHeaderRow(
          {QStringLiteral("Selected"), QStringLiteral("All Apps"), {9.5, FontWeight::semibold}, 6.5, 2}, callbacks_,
          scheme))
    , pillRow_(new QWidget)
    , pillLayout_(new QHBoxLayout(pillRow_))
    , pills_(*pillLayout_, 1)
    , summary_(new Summary(scheme))
{
    header_->scopeButton().setToolTip(
        QStringLiteral("Click to switch between Selected Apps and All Open Regular Apps"));
    pillLayout_->setContentsMargins(0, 0, 0, 0);
    pillLayout_->setSpacing(pillSpacing);

    auto* content = new QWidget;
    QVBoxLayout* column = BoxLayouts::column(cardSpacing, content);
    column->addWidget(header_);
    column->addWidget(pillRow_);
    column->addWidget(summary_);
    // Until the first setInputs() the card stands in the selected scope, with an empty pill row.
    summary_->hide();
    setContent(content);
}

QWidget& TerminalPillStripCard::summary() const { return *summary_; }

std::vector<TerminalPill*> TerminalPillStripCard::pills() const
{
    // isHidden() tells only whether the row itself was hidden. isVisible() would also be false
    // while the window is not yet shown, and the pills would seem to be missing.
    return pillRow_->isHidden() ? std::vector<TerminalPill*>{} : pills_.rows();
}

void TerminalPillStripCard::setInputs(const ManagedAppsInputs& inputs)
{
    header_->setScopeMode(inputs.scopeMode);
    const std::vector<ManagedApp> shown = ManagedAppParts::shownApps(inputs.terminals);
    const bool allVisible = inputs.scopeMode == AppScopeMode::allVisible;
    summary_->setApps(shown);
    summary_->setVisible(allVisible);
    pillRow_->setVisible(!allVisible);

    // The pills are kept in step in the all-apps scope too, although their row is hidden then.
    pills_.sync(shown, std::identity{}, [this](const ManagedApp& app) {
        auto* pill = new TerminalPill(app, false, false, scheme_);
        // The lambda holds its own copies of the callback and the bundle ID, so it does not depend
        // on the app reference, which is gone by the time of a click.
        connect(pill, &QAbstractButton::clicked, this,
                [onToggle = callbacks_.onToggleTerminal, bundleID = app.bundleID] { onToggle(bundleID); });
        return pill;
    });
    // The factory makes pills with both flags off; the real state is set here for every row,
    // whether its pill is new or was kept.
    for (TerminalPill* pill : pills_.rows()) {
        pill->setState(inputs.enabledBundleIDs.contains(pill->app().bundleID),
                       inputs.runningBundleIDs.contains(pill->app().bundleID));
    }
}

// This hides the base class's method, which is not virtual: a call through a BentoGlassCard
// pointer would recolour the card but not its header, summary or pills.
void TerminalPillStripCard::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    // The base class keeps its scheme private, so the card holds its own copy, which setInputs()
    // also gives to pills made later.
    scheme_ = scheme;
    BentoGlassCard::setColorScheme(scheme);
    header_->setColorScheme(scheme);
    summary_->setColorScheme(scheme);
    // Goes through rows() and not pills(), which is empty in the all-apps scope; otherwise hidden
    // pills would come back in the old colours.
    for (TerminalPill* pill : pills_.rows()) {
        pill->setColorScheme(scheme);
    }
}

} // namespace corvella
