/*
 * Builds two rows of buttons and an undo button, and turns their clicks and hovers into calls to
 * the owner's callbacks. State travels the other way through setInputs(), which spreads one set of
 * inputs over the children. Hovering is the one input that also changes inside the card:
 * presetHovered() updates it at once and reports it, and the next setInputs() replaces it with the
 * owner's value.
 */
#include "ui/dashboard/LayoutAndActionsCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

#include "ui/BoxLayouts.h"
#include "ui/dashboard/QuickActionIconButton.h"
#include "ui/design/CorvellaPalette.h"

namespace corvella {

namespace {

constexpr double cardPadding = 10;
constexpr int cardSpacing = 9;
constexpr int rowSpacing = 6;

QString shortcutText(const std::string& label) { return QString::fromStdString(label); }

} // namespace

// Members are initialised in the order of their declaration, so callbacks_ is filled before the
// icon buttons read from it. The parameter itself is already moved from by then.
LayoutAndActionsCard::LayoutAndActionsCard(LayoutAndActionsCallbacks callbacks, ColorScheme scheme, QWidget* parent)
    : BentoGlassCard(CorvellaPalette::brand().base, false, cardPadding, scheme, parent)
    , callbacks_(std::move(callbacks))
    , scheme_(scheme)
    , tileNowButton_(new TileNowButton(scheme))
    , zoomButton_(new QuickActionIconButton({}, callbacks_.onToggleZoom, scheme))
    , promoteButton_(new QuickActionIconButton({}, callbacks_.onPromote, scheme))
    , rotateButton_(new QuickActionIconButton({}, callbacks_.onRotate, scheme))
    , undoButton_(new UndoButton(scheme))
{
    auto* presets = new QHBoxLayout;
    presets->setSpacing(rowSpacing);
    // presetTiles_ has four places, so the list of presets must not grow past four unless the
    // array grows too.
    for (std::size_t index = 0; index < allLayoutPresets.size(); ++index) {
        const LayoutPreset preset = allLayoutPresets[index];
        auto* tile = new PresetTile(
            preset, [this, preset](bool entered) { presetHovered(preset, entered); }, scheme);
        connect(tile, &QAbstractButton::clicked, this, [this, preset] { callbacks_.onSelectPreset(preset); });
        presets->addWidget(tile, 1);
        presetTiles_[index] = tile;
    }

    connect(tileNowButton_, &QAbstractButton::clicked, this, [this] { callbacks_.onTileNow(); });
    connect(undoButton_, &QAbstractButton::clicked, this, [this] { callbacks_.onUndo(); });
    auto* actions = new QHBoxLayout;
    actions->setSpacing(rowSpacing);
    // The stretch gives this button the width the three icon buttons leave.
    actions->addWidget(tileNowButton_, 1);
    actions->addWidget(zoomButton_);
    actions->addWidget(promoteButton_);
    actions->addWidget(rotateButton_);

    auto* content = new QWidget;
    QVBoxLayout* column = BoxLayouts::column(cardSpacing, content);
    column->addLayout(presets);
    column->addLayout(actions);
    column->addWidget(undoButton_);
    setContent(content);
    // The icon buttons start out with empty values; default inputs give them symbols and labels
    // before the owner's first call.
    setInputs({});
}

void LayoutAndActionsCard::setInputs(const LayoutAndActionsInputs& inputs)
{
    // Taken over silently: calling onHoverPreset here would send the owner its own value back.
    hoveredPreset_ = inputs.hoveredPreset;
    for (PresetTile* tile : presetTiles_) {
        tile->setSelected(tile->preset() == inputs.activePreset);
    }
    tileNowButton_->setShortcut(shortcutText(inputs.tileShortcut));
    zoomButton_->setValues({
        .symbol = inputs.isZoomed ? "arrow.down.right.and.arrow.up.left" : "arrow.up.left.and.arrow.down.right",
        .label = inputs.isZoomed ? QStringLiteral("Restore") : QStringLiteral("Zoom"),
        .shortcut = shortcutText(inputs.zoomShortcut),
        .highlighted = inputs.isZoomed,
    });
    promoteButton_->setValues({"1.square", QStringLiteral("Slot 1"), shortcutText(inputs.promoteShortcut), false});
    rotateButton_->setValues({"arrow.trianglehead.2.clockwise.rotate.90", QStringLiteral("Rotate"),
                              shortcutText(inputs.rotateShortcut), false});
    undoButton_->setCount(inputs.undoCount);
    // A hidden widget takes no room in the column, so its row and spacing go away with it.
    undoButton_->setVisible(inputs.canUndo);
}

// Entering a tile hovers its preset; leaving it clears the hover only while
// the preset is still the hovered one.
void LayoutAndActionsCard::presetHovered(LayoutPreset preset, bool entered)
{
    // Moving from tile A to tile B may report entering B first. The hover is then B, and the late
    // leave of A matches nothing and returns without a callback, so B stays hovered. In the other
    // order the owner hears of no hover, then of B.
    if (entered) {
        hoveredPreset_ = preset;
    } else if (hoveredPreset_ == preset) {
        hoveredPreset_ = std::nullopt;
    } else {
        return;
    }
    if (callbacks_.onHoverPreset) {
        callbacks_.onHoverPreset(hoveredPreset_);
    }
}

void LayoutAndActionsCard::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    scheme_ = scheme;
    BentoGlassCard::setColorScheme(scheme);
    for (PresetTile* tile : presetTiles_) {
        tile->setColorScheme(scheme);
    }
    tileNowButton_->setColorScheme(scheme);
    zoomButton_->setColorScheme(scheme);
    promoteButton_->setColorScheme(scheme);
    rotateButton_->setColorScheme(scheme);
    undoButton_->setColorScheme(scheme);
}

} // namespace corvella
