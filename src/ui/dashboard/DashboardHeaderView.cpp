/*
 * Builds the dashboard's top row and keeps it in step with one stored set of values. A change
 * enters through setValues, which stores it and runs applyValues for texts, colours, selection and
 * tool tips, then applyTiling for the tile button's rotation. A tap goes out through the callbacks
 * handed to the child controls and leaves the stored values alone until setValues brings new ones.
 * Two animations, an endless spin and a spring back to rest, drive the same rotation, so one has
 * to stop before the other starts.
 */
#include "ui/dashboard/DashboardHeaderView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <utility>

#include "ui/PlatformText.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/PopoverModeSwitcher.h"
#include "ui/design/CorvellaEmblemBadge.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/Motion.h"
#include "ui/design/SpringAnimation.h"
#include "ui/design/StatusDot.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr int horizontalPadding = 14;
constexpr int verticalPadding = 10;
constexpr int rowSpacing = 8;
constexpr double emblemSize = 24;
// Box layouts take whole-number spacing, so the 4.5 becomes 5.
constexpr int statusSpacing = 5; // 4.5 points
// The spacer item is 4 + 8 = 12 wide and the row adds its own 8 once, so at least 20 lie between
// the title column and the mode switcher.
constexpr int minimumSpacer = 4;

// The default animation that brings the tile button back to rest.
constexpr Spring restSpring{0.55, 1.0, 0};
// The status dot and the pane-count pill's dot.
constexpr double dotDiameter = 5.5;

// The accent of a palette entry in the scheme: the dark entry or its light
// counterpart.
QColor paletteBase(const CorvellaPalette::Duo& dark, const CorvellaPalette::Duo& light, ColorScheme scheme)
{
    return ColorSchemes::pick(scheme, dark, light).base;
}

// The capsule behind both pills: blue when on, neutral when off.
void applyPillBackground(PlainButton::Look& look, bool isOn, ColorScheme scheme)
{
    // Sets only the shape, fill, outline and height; the dot or symbol, text style, foreground and
    // padding stay as each pill's own look function chose them.
    const QColor primary = SystemColors::primary(scheme);
    look.shape = PlainButton::Shape::capsule;
    look.fill = isOn ? CorvellaPalette::selectionBlueFill(scheme) : SystemColors::withOpacity(primary, 0.075);
    look.outline = isOn ? CorvellaPalette::selectionOutlineBlue(scheme) : SystemColors::withOpacity(primary, 0.12);
    look.height = 24;
}

QString paneCountToolTip(bool isOn)
{
    return PlatformText::word(isOn ? PlatformWord::paneCountShownToolTip : PlatformWord::paneCountHiddenToolTip);
}

} // namespace

DashboardHeaderView::DashboardHeaderView(Values values, Callbacks callbacks, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , values_(std::move(values))
    , scheme_(scheme)
    , spin_(new QVariantAnimation(this))
    , settle_(new SpringAnimation(restSpring, this))
{
    titleLabel_ = new DashboardLabel(QStringLiteral("Corvella"), {13.5, FontWeight::semibold, FontDesign::rounded},
                                     TextTone::primary, scheme_);
    statusDot_ = new StatusDot(dotDiameter, QColor(), this);
    statusLabel_ = new DashboardLabel(values_.statusText, {10.5}, TextTone::secondary, scheme_);
    modeSwitcher_ = new PopoverModeSwitcher(values_.viewMode, std::move(callbacks.onSelectViewMode), scheme_);
    paneCountPill_ = new PlainButton(QStringLiteral("#"), paneCountPillLook(values_.showMenuBarCount, scheme_),
                                     std::move(callbacks.onToggleMenuBarCount));
    studioPill_ = new PlainButton(QStringLiteral("Studio"), studioPillLook(values_.showStudioDrawer, scheme_),
                                  std::move(callbacks.onToggleStudioDrawer));
    // This text depends on no value, so it is set once; the tool tips of the pane-count pill and
    // the tile button follow the values and are set in applyValues.
    studioPill_->setToolTip(PlatformText::word(PlatformWord::studioToolTip));
    tileButton_ = new PlainButton({}, tileButtonLook(scheme_), std::move(callbacks.onTileNow));

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(statusSpacing);
    statusRow->addWidget(statusDot_, 0, Qt::AlignVCenter);
    // The label takes the rest of the line, and as its minimum width is 0 a long status is elided
    // instead of widening the row.
    statusRow->addWidget(statusLabel_, 1);

    auto* titleColumn = new QVBoxLayout;
    titleColumn->setSpacing(1);
    titleColumn->addWidget(titleLabel_);
    titleColumn->addLayout(statusRow);

    // This layout is installed on the widget, so what is added to it becomes the widget's child,
    // including the labels already placed in titleColumn, which were made without a parent.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    row->setSpacing(rowSpacing);
    row->addWidget(new CorvellaEmblemBadge(emblemSize), 0, Qt::AlignVCenter);
    row->addLayout(titleColumn, 1);
    // Spacer items take no row spacing of their own: the spacer's minimum and
    // the spacing on both of its sides.
    row->addSpacing(minimumSpacer + rowSpacing);
    row->addWidget(modeSwitcher_, 0, Qt::AlignVCenter);
    row->addWidget(paneCountPill_, 0, Qt::AlignVCenter);
    row->addWidget(studioPill_, 0, Qt::AlignVCenter);
    row->addWidget(tileButton_, 0, Qt::AlignVCenter);

    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setDuration(spinPeriod);
    // Repeats until stop() is called, since the length of a tiling pass is not known beforehand.
    spin_->setLoopCount(-1);
    // With a constant speed the step from 360 back to 0 does not show; an eased curve would slow
    // down or speed up once per turn.
    spin_->setEasingCurve(Motion::easingCurve(Motion::TimingCurve::linear));
    const auto turn = [this](const QVariant& angle) { tileButton_->setSymbolRotation(angle.toDouble()); };
    connect(spin_, &QVariantAnimation::valueChanged, this, turn);
    connect(settle_, &QVariantAnimation::valueChanged, this, turn);

    // The dot was made with an invalid colour and two buttons still lack their tool tips, so the
    // values are applied once here. applyTiling then starts the spin if the row is created during
    // a tiling pass.
    applyValues();
    applyTiling();
}

void DashboardHeaderView::setValues(const Values& values)
{
    // Equal values end here, so a caller may pass the full set on each refresh without repeated
    // work.
    if (values_ == values) {
        return;
    }
    values_ = values;
    applyValues();
    applyTiling();
}

void DashboardHeaderView::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    scheme_ = scheme;
    titleLabel_->setColorScheme(scheme);
    statusLabel_->setColorScheme(scheme);
    modeSwitcher_->setColorScheme(scheme);
    tileButton_->setLook(tileButtonLook(scheme));
    // The dot and both pills derive their colours from the values and the scheme together, so they
    // are redone here, after scheme_ has changed. The rotation does not depend on the scheme, and
    // applyTiling is not needed.
    applyValues();
}

QColor DashboardHeaderView::statusDotColor(const Values& values, ColorScheme scheme)
{
    // The first match wins, so the order is the priority: without trust the dot is crimson even if
    // the display is also zoomed and automatic tiling is on.
    if (!values.isTrusted) {
        return paletteBase(CorvellaPalette::crimson(), CorvellaPalette::crimsonLight(), scheme);
    }
    if (values.isZoomed) {
        return paletteBase(CorvellaPalette::amber(), CorvellaPalette::amberLight(), scheme);
    }
    if (values.isAutomatic) {
        return paletteBase(CorvellaPalette::emerald(), CorvellaPalette::emeraldLight(), scheme);
    }
    return SystemColors::withOpacity(SystemColors::secondary(scheme), 0.6);
}

PlainButton::Look DashboardHeaderView::paneCountPillLook(bool isOn, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    PlainButton::Look look;
    if (isOn) {
        look.dot = dark ? QColor::fromRgbF(0.45f, 0.78f, 1.0f) : QColor::fromRgbF(0.14f, 0.46f, 0.92f);
    } else {
        look.dot = SystemColors::withOpacity(SystemColors::secondary(scheme), 0.45);
    }
    look.dotDiameter = dotDiameter;
    look.textStyle = {11.5, FontWeight::bold, FontDesign::rounded};
    look.spacing = 4.5;
    look.foreground = isOn ? CorvellaPalette::accentTextBlue(scheme) : SystemColors::secondary(scheme);
    look.horizontalPadding = 9;
    // Comes last and fills in the parts both pills share; only its colours depend on isOn, so
    // switching the pill does not change its height.
    applyPillBackground(look, isOn, scheme);
    return look;
}

PlainButton::Look DashboardHeaderView::studioPillLook(bool isOn, ColorScheme scheme)
{
    PlainButton::Look look;
    look.symbol = "slider.horizontal.3";
    look.symbolPoints = 10.5;
    look.textStyle = {10.5, FontWeight::semibold};
    look.spacing = 4;
    look.foreground = isOn ? CorvellaPalette::accentTextBlue(scheme) : SystemColors::primary(scheme);
    look.horizontalPadding = 8.5;
    applyPillBackground(look, isOn, scheme);
    return look;
}

PlainButton::Look DashboardHeaderView::tileButtonLook(ColorScheme scheme)
{
    // Uses the same neutral fill and outline strengths as a pill that is off. Width and height are
    // equal for the circle and match the pills' height of 24.
    const QColor primary = SystemColors::primary(scheme);
    PlainButton::Look look;
    look.symbol = "arrow.trianglehead.2.clockwise";
    look.symbolPoints = 11;
    look.foreground = primary;
    look.shape = PlainButton::Shape::circle;
    look.fill = SystemColors::withOpacity(primary, 0.075);
    look.outline = SystemColors::withOpacity(primary, 0.12);
    look.width = 24;
    look.height = 24;
    return look;
}

// Covers the endless spin only; while the button springs back to rest this is already false.
bool DashboardHeaderView::isSpinning() const { return spin_->state() == QAbstractAnimation::Running; }

void DashboardHeaderView::applyValues()
{
    statusDot_->setColor(statusDotColor(values_, scheme_));
    statusLabel_->setText(values_.statusText);
    modeSwitcher_->setSelection(values_.viewMode);
    paneCountPill_->setLook(paneCountPillLook(values_.showMenuBarCount, scheme_));
    paneCountPill_->setToolTip(paneCountToolTip(values_.showMenuBarCount));
    studioPill_->setLook(studioPillLook(values_.showStudioDrawer, scheme_));
    // A shortcut label of F5 gives "Tile windows now (F5)".
    tileButton_->setToolTip(QStringLiteral("Tile windows now (") + values_.tileShortcutLabel + QStringLiteral(")"));
}

// The button turns only while tiling, and never with animations off; when
// tiling ends it comes back to rest.
void DashboardHeaderView::applyTiling()
{
    if (values_.isTiling) {
        // A spin that already runs is left alone, so a new status text in the middle of a pass
        // does not throw the button back to angle 0.
        if (!isSpinning() && Motion::animationsEnabled()) {
            // Both animations write the symbol's rotation; a spring still running from the last
            // pass would pull against the new spin.
            settle_->stop();
            spin_->start();
        }
        return;
    }
    if (isSpinning()) {
        // The spring starts from the angle the button has now, so there is no jump: stopped at 250
        // degrees, it runs from 250 back to 0. If no spin was running, nothing happens here and a
        // spring under way finishes undisturbed.
        const double angle = tileButton_->symbolRotation();
        spin_->stop();
        settle_->run(angle, 0.0);
    }
}

} // namespace corvella
