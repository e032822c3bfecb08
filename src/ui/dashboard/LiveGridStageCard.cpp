/*
 * Puts a display header, a miniature stage and a footer into a card and keeps them in step with
 * one stored set of inputs. Both setInputs() and a change of scheme end in apply(), which works
 * out the children's contents again from inputs_ and scheme_. The static functions hold the rules
 * for previewing, the choice of preset and the footer texts, and can be called without a card.
 * User actions bypass the card: its callbacks are handed on to the picker and the stage at
 * construction.
 */
#include "ui/dashboard/LiveGridStageCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include "ui/BoxLayouts.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/DashboardPainting.h"
#include "ui/dashboard/DisplayPickerPill.h"
#include "ui/dashboard/MonitorStageCanvas.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DisplayTopology.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr double cardPadding = 11;
constexpr int cardSpacing = 9;
constexpr int headerSpacing = 7;
constexpr int headerMinimumSpacer = 4;
constexpr int footerSpacing = 6;

constexpr TextStyle resolutionStyle{10, FontWeight::medium, FontDesign::monospaced};
constexpr TextStyle customStyle{9.5, FontWeight::semibold};
constexpr double badgePadding = 6;
constexpr double badgeVerticalPadding = 2;

PlainButton::Look displaySymbolLook(bool isBuiltIn, ColorScheme scheme)
{
    PlainButton::Look look;
    look.symbol = isBuiltIn ? "laptopcomputer" : "display";
    look.symbolPoints = 11.5;
    look.foreground = ColorSchemes::pick(scheme, CorvellaPalette::brand(), CorvellaPalette::brandLight()).base;
    look.height = look.symbolPoints;
    return look;
}

// A capsule holding a short text: the resolution and the "Custom" badge.
PlainButton::Look badgeLook(TextStyle style, QColor foreground, QColor fill, const QPaintDevice& device)
{
    PlainButton::Look look;
    look.textStyle = style;
    look.foreground = std::move(foreground);
    look.shape = PlainButton::Shape::capsule;
    look.fill = std::move(fill);
    look.horizontalPadding = badgePadding;
    look.height = DashboardPainting::lineHeight(style, device) + 2 * badgeVerticalPadding;
    return look;
}

} // namespace

// The callbacks are moved out of the parameter one by one, to the picker or the stage, and the
// card keeps none of them. One needed in both places would have to be copied, as its content can't
// be relied on after the first move.
LiveGridStageCard::LiveGridStageCard(LiveGridStageCallbacks callbacks, QueuedRefresh& refresh, ColorScheme scheme,
                                     QWidget* parent)
    : BentoGlassCard(CorvellaPalette::brand().base, false, cardPadding, scheme, parent)
    , scheme_(scheme)
    , displaySymbol_(PlainButton::badge({}, {}))
    , displayName_(new DashboardLabel({}, {12.5, FontWeight::semibold}, TextTone::primary, scheme))
    , resolutionBadge_(PlainButton::badge({}, {}))
    , customBadge_(PlainButton::badge(QStringLiteral("Custom"), {}))
    , displayPicker_(new DisplayPickerPill(
          {std::move(callbacks.onChooseAutoDisplay), std::move(callbacks.onChoosePinnedDisplay)}, refresh, scheme))
    , stage_(new MonitorStageCanvas({std::move(callbacks.onFocusSlot), std::move(callbacks.onZoomSlot),
                                     std::move(callbacks.onPromoteSlot), std::move(callbacks.onSwapSlots),
                                     std::move(callbacks.onLaunchTerminal)},
                                    refresh, scheme))
    , hint_(new DashboardLabel({}, {10, FontWeight::medium}, TextTone::secondary, scheme))
    , occupancy_(new DashboardLabel({}, {10, FontWeight::semibold, FontDesign::rounded}, TextTone::secondary, scheme))
{
    auto* header = new QHBoxLayout;
    header->setSpacing(headerSpacing);
    header->addWidget(displaySymbol_, 0, Qt::AlignVCenter);
    header->addWidget(displayName_, 0, Qt::AlignVCenter);
    header->addWidget(resolutionBadge_, 0, Qt::AlignVCenter);
    header->addWidget(customBadge_, 0, Qt::AlignVCenter);
    header->addStretch(1);
    // A stretch takes no spacing of its own: the spacer's minimum.
    header->addSpacing(headerMinimumSpacer);
    header->addWidget(displayPicker_, 0, Qt::AlignVCenter);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(footerSpacing);
    footer->addWidget(hint_, 1);
    footer->addWidget(occupancy_);

    auto* content = new QWidget;
    QVBoxLayout* column = BoxLayouts::column(cardSpacing, content);
    column->addLayout(header);
    column->addWidget(stage_);
    column->addLayout(footer);
    setContent(content);
    // Fills the children from default inputs, so the card is complete before the first
    // setInputs().
    apply();
}

bool LiveGridStageCard::isPreviewing(const LiveGridStageInputs& inputs)
{
    // No hover is no preview, and neither is hovering the preset that is already active.
    return inputs.hoveredPreset && *inputs.hoveredPreset != inputs.activePreset;
}

LayoutPreset LiveGridStageCard::effectivePreset(const LiveGridStageInputs& inputs)
{
    return inputs.hoveredPreset.value_or(inputs.activePreset);
}

QString LiveGridStageCard::hintText(const LiveGridStageInputs& inputs)
{
    // The first match wins: a preview hides the zoom hint, and the zoom hint hides the one for an
    // empty grid. hintColor() tests previewing and zoom in the same order, so a change of order
    // has to be made in both to keep text and colour together.
    if (isPreviewing(inputs)) {
        return QStringLiteral("Previewing ") + QString::fromUtf8(title(effectivePreset(inputs))) +
            QStringLiteral(" — click to apply");
    }
    if (inputs.zoomedWindowID) {
        return QStringLiteral("Zoom active — click any tile or press zoom to restore");
    }
    return inputs.slots.empty() ? QStringLiteral("Open app windows to populate the live grid")
                                : QStringLiteral("Click to focus · Drag tiles to swap slots");
}

QString LiveGridStageCard::occupancyText(const LiveGridStageInputs& inputs)
{
    // During a preview the capacity is the hovered preset's, so the figure shows how the windows
    // would fit before the click. The slot count is not capped: 5 slots over a capacity of 4 would
    // read "5/4 panes".
    return QString::number(inputs.slots.size()) + QStringLiteral("/") +
        QString::number(capacity(effectivePreset(inputs))) + QStringLiteral(" panes");
}

QColor LiveGridStageCard::hintColor() const
{
    if (isPreviewing(inputs_)) {
        return CorvellaPalette::accentTextBlue(scheme_);
    }
    if (inputs_.zoomedWindowID) {
        return ColorSchemes::pick(scheme_, CorvellaPalette::amber(), CorvellaPalette::amberLight()).base;
    }
    return SystemColors::secondary(scheme_);
}

void LiveGridStageCard::setInputs(const LiveGridStageInputs& inputs)
{
    inputs_ = inputs;
    apply();
}

void LiveGridStageCard::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    // Stored before apply() runs, because the looks and the hint colour are computed from it. The
    // display symbol and the badges get no call below, since apply() builds their looks with the
    // new scheme.
    scheme_ = scheme;
    BentoGlassCard::setColorScheme(scheme);
    displayName_->setColorScheme(scheme);
    displayPicker_->setColorScheme(scheme);
    stage_->setColorScheme(scheme);
    hint_->setColorScheme(scheme);
    occupancy_->setColorScheme(scheme);
    apply();
}

void LiveGridStageCard::apply()
{
    // Zoom alone decides the accent and previewing alone the emphasis, so a preset hovered during
    // a zoom shows both, while the hint speaks of the preview.
    setAccent(inputs_.zoomedWindowID ? CorvellaPalette::amber().base : CorvellaPalette::brand().base);
    setEmphasized(isPreviewing(inputs_));

    const std::optional<DisplayInfo>& display = inputs_.activeDisplay;
    // Without a display the test is false and the symbol falls back to "display".
    displaySymbol_->setLook(displaySymbolLook(display && display->isBuiltIn, scheme_));
    displayName_->setText(display ? QString::fromStdString(display->name) : QStringLiteral("No Display"));
    const bool dark = scheme_ == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme_);
    resolutionBadge_->setVisible(display.has_value());
    // Without a display there is no frame to read a size from; the hidden badge keeps its old text
    // and look.
    if (display) {
        resolutionBadge_->setText(DisplayTopology::sizeText(display->frame));
        resolutionBadge_->setLook(badgeLook(resolutionStyle, SystemColors::secondary(scheme_),
                                            SystemColors::withOpacity(primary, dark ? 0.08 : 0.065), *this));
    }
    customBadge_->setVisible(inputs_.hasCustomDisplayProfile);
    customBadge_->setLook(badgeLook(customStyle, CorvellaPalette::accentTextBlue(scheme_),
                                    CorvellaPalette::selectionBlueFill(scheme_), *this));
    displayPicker_->setValues({inputs_.displays, inputs_.activeDisplay, inputs_.displayPreference});

    // Widget heights are whole numbers, so this rounds to the nearest: 180.4 gives 180 and 180.6
    // gives 181.
    stage_->setFixedHeight(int(std::lround(inputs_.stageHeight)));
    // The stage gets the preset already resolved and learns of the hover through the flag, so the
    // choice between hovered and active stays in effectivePreset(). Slots and zoom are passed on
    // unchanged during a preview.
    stage_->setInputs({
        .usableFrame = inputs_.usableFrame,
        .slots = inputs_.slots,
        .preset = effectivePreset(inputs_),
        .isPreviewingHover = isPreviewing(inputs_),
        .gapSize = inputs_.gapSize,
        .outerMargin = inputs_.outerMargin,
        .mainRatio = inputs_.mainRatio,
        .zoomedWindowID = inputs_.zoomedWindowID,
        .isTrusted = inputs_.isTrusted,
    });

    hint_->setText(hintText(inputs_));
    hint_->setColor(hintColor());
    occupancy_->setText(occupancyText(inputs_));
}

} // namespace corvella
