/*
 * Builds the card with the layout presets, the tiling actions and the undo button, and paints
 * three of its button kinds by hand. LayoutAndActionsCard owns the wiring: clicks go out through
 * its callbacks, and setInputs brings the resulting state back to the children, which do not
 * change their own selection, count or shortcut on a click. Hover is the exception, as the card
 * tracks the hovered preset itself between inputs and reports changes. In each painted button
 * sizeHint and paintEvent add up the same constants, so a spacing changed in one must still fit
 * the other.
 */
#include "ui/dashboard/LayoutAndActionsCard.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/BoxLayouts.h"
#include "ui/dashboard/DashboardPainting.h"
#include "ui/dashboard/QuickActionIconButton.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/KeycapBadge.h"
#include "ui/design/LayoutSchematicGlyph.h"
#include "ui/design/SoftShadow.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

constexpr double cardPadding = 10;
constexpr int cardSpacing = 9;
constexpr int rowSpacing = 6;

constexpr double tileCornerRadius = 8;
constexpr double tileVerticalPadding = 6.5;
constexpr double tileSpacing = 4.5;

constexpr double tileNowHeight = 28;
constexpr double tileNowPadding = 10;
constexpr double tileNowCornerRadius = 7.5;
constexpr double tileNowSpacing = 6;
constexpr double tileNowMinimumSpacer = 2;
constexpr const char* tileNowSymbol = "square.grid.3x2.fill";
constexpr double tileNowSymbolPoints = 10.5;
constexpr TextStyle tileNowTextStyle{11.5, FontWeight::semibold};

constexpr double undoHeight = 24;
constexpr double undoPadding = 9;
constexpr double undoCornerRadius = 6.5;
constexpr double undoSpacing = 6;
constexpr const char* undoSymbol = "arrow.uturn.backward";
constexpr double undoSymbolPoints = 10;
constexpr TextStyle undoTextStyle{10.5, FontWeight::semibold};
constexpr TextStyle undoCountStyle{10};

TextStyle tileTitleStyle(bool isSelected) { return {10, isSelected ? FontWeight::semibold : FontWeight::medium}; }

QString shortcutText(const std::string& label) { return QString::fromStdString(label); }

} // namespace

// onHover is called without a check on each enter and leave, so it must hold a function.
PresetTile::PresetTile(LayoutPreset preset, std::function<void(bool entered)> onHover, ColorScheme scheme,
                       QWidget* parent)
    : QAbstractButton(parent)
    , preset_(preset)
    , onHover_(std::move(onHover))
    , scheme_(scheme)
{
    setFocusPolicy(Qt::NoFocus);
    // The four tiles share the row equally.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setToolTip(QString::fromUtf8(subtitle(preset)));
}

void PresetTile::setSelected(bool isSelected)
{
    // Selection changes weight and colour but not sizeHint, which measures the semibold title
    // either way, so a repaint is enough.
    if (isSelected_ != isSelected) {
        isSelected_ = isSelected;
        update();
    }
}

void PresetTile::setColorScheme(ColorScheme scheme)
{
    scheme_ = scheme;
    update();
}

QSize PresetTile::sizeHint() const
{
    const QString title = QString::fromUtf8(shortTitle(preset_));
    // The tile is at least as wide as the glyph's canvas; a longer title widens the hint.
    const double width = std::max(LayoutSchematicGlyph::canvasSize.width(),
                                  DashboardPainting::textWidth(title, tileTitleStyle(true), *this));
    // With a glyph 20 high and a title line of 12 this gives 20 + 4.5 + 12 + 2 * 6.5 = 49.5,
    // rounded up to 50.
    const double height = LayoutSchematicGlyph::canvasSize.height() + tileSpacing +
        DashboardPainting::lineHeight(tileTitleStyle(true), *this) + 2 * tileVerticalPadding;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

// Zero width lets the row of tiles shrink below the titles' widths, while the height stays fixed.
QSize PresetTile::minimumSizeHint() const { return {0, sizeHint().height()}; }

void PresetTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = scheme_ == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme_);
    const QRectF frame(rect());
    if (isSelected_) {
        ContinuousCorners::fillOutlined(painter, frame, tileCornerRadius, CorvellaPalette::selectionBlueFill(scheme_),
                                        CorvellaPalette::selectionOutlineBlue(scheme_), 1);
    } else {
        ContinuousCorners::fillOutlined(painter, frame, tileCornerRadius,
                                        SystemColors::withOpacity(primary, dark ? 0.045 : 0.04),
                                        SystemColors::withOpacity(primary, dark ? 0.09 : 0.08), 0.75);
    }

    // The glyph over the title, centred together.
    const TextStyle titleStyle = tileTitleStyle(isSelected_);
    const double titleHeight = DashboardPainting::lineHeight(titleStyle, *this);
    const QSizeF glyph = LayoutSchematicGlyph::canvasSize;
    // Glyph, gap and title are centred as one block. In a tile 50 high with a glyph of 20 and a
    // title of 12, the block is 36.5 high, so the glyph starts at 25 - 18.25 = 6.75 and the title
    // at 31.25.
    const double top = frame.center().y() - (glyph.height() + tileSpacing + titleHeight) / 2;
    LayoutSchematicGlyph::paint(painter, QRectF(frame.left(), top, frame.width(), glyph.height()), preset_, isSelected_,
                                scheme_);
    DashboardPainting::drawLine(
        painter, QString::fromUtf8(shortTitle(preset_)), titleStyle,
        isSelected_ ? CorvellaPalette::accentTextBlue(scheme_) : SystemColors::secondary(scheme_),
        QRectF(frame.left(), top + glyph.height() + tileSpacing, frame.width(), titleHeight), Qt::AlignHCenter);
}

void PresetTile::enterEvent(QEnterEvent* event)
{
    // The base class handles the event first, so the button's own state is up to date when the
    // card hears of the hover.
    QAbstractButton::enterEvent(event);
    onHover_(true);
}

void PresetTile::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    onHover_(false);
}

TileNowButton::TileNowButton(ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent)
    , scheme_(scheme)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The shadow uses the brand colour, which does not depend on the scheme, so setColorScheme
    // leaves it alone.
    SoftShadow::apply(*this, SystemColors::withOpacity(CorvellaPalette::brand().base, 0.28), 3.5, {0, 1});
}

void TileNowButton::setShortcut(const QString& shortcut)
{
    if (shortcut_ != shortcut) {
        shortcut_ = shortcut;
        // The keycap's width is part of sizeHint, so the layout must ask again; the update()
        // covers a new shortcut that happens to be equally wide.
        updateGeometry();
        update();
    }
}

void TileNowButton::setColorScheme(ColorScheme scheme)
{
    scheme_ = scheme;
    update();
}

QSize TileNowButton::sizeHint() const
{
    // Two paddings, three gaps and the spacer make 20 + 18 + 2 = 40 on top of the symbol, title
    // and keycap widths.
    const double width = 2 * tileNowPadding +
        DashboardPainting::symbolWidth(tileNowSymbol, tileNowSymbolPoints, *this) + tileNowSpacing +
        DashboardPainting::textWidth(QStringLiteral("Tile Now"), tileNowTextStyle, *this) + tileNowSpacing +
        tileNowMinimumSpacer + tileNowSpacing + KeycapBadge::size(shortcut_, *this).width();
    return {int(std::ceil(width)), int(tileNowHeight)};
}

// The full hint is also the minimum, so a narrow row cannot squeeze the title into the keycap.
QSize TileNowButton::minimumSizeHint() const { return sizeHint(); }

void TileNowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    // The gradient runs corner to corner over the current frame, so it is rebuilt on each paint to
    // follow the button's size.
    QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
    gradient.setColorAt(0, CorvellaPalette::brand().base);
    gradient.setColorAt(1, CorvellaPalette::brand().deep);
    painter.fillPath(ContinuousCorners::roundedRect(frame, tileNowCornerRadius), gradient);

    const QRectF inside = frame.adjusted(tileNowPadding, 0, -tileNowPadding, 0);
    const double symbolWidth = DashboardPainting::symbolWidth(tileNowSymbol, tileNowSymbolPoints, *this);
    SystemSymbols::draw(painter, tileNowSymbol, QRectF(inside.left(), frame.top(), symbolWidth, frame.height()),
                        tileNowSymbolPoints, Qt::white);
    const QSizeF cap = KeycapBadge::size(shortcut_, *this);
    // The keycap is placed from the right edge and the symbol from the left, so extra width ends
    // up after the title.
    const QRectF capFrame(inside.right() - cap.width(), frame.center().y() - cap.height() / 2, cap.width(),
                          cap.height());
    KeycapBadge::paint(painter, capFrame, shortcut_, true, scheme_);
    // In a button 160 wide with a symbol of 14 and a keycap of 30, the title starts at 10 + 14 + 6
    // = 30 and is 120 - 6 - 30 = 84 wide. At the minimum width it still has its own width plus 8,
    // the spacer and one gap, so no clamp is needed.
    const double titleLeft = inside.left() + symbolWidth + tileNowSpacing;
    DashboardPainting::drawLine(
        painter, QStringLiteral("Tile Now"), tileNowTextStyle, Qt::white,
        QRectF(titleLeft, frame.top(), capFrame.left() - tileNowSpacing - titleLeft, frame.height()));
}

UndoButton::UndoButton(ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent)
    , scheme_(scheme)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString UndoButton::countText(int count)
{
    // Only 1 takes the singular: 0 gives "0 windows".
    return QString::number(count) + (count == 1 ? QStringLiteral(" window") : QStringLiteral(" windows"));
}

void UndoButton::setCount(int count)
{
    // The count does not enter sizeHint, so even a longer text needs only a repaint.
    if (count_ != count) {
        count_ = count;
        update();
    }
}

void UndoButton::setColorScheme(ColorScheme scheme)
{
    scheme_ = scheme;
    update();
}

// Asks for no width of its own; the Expanding policy set in the constructor makes the button fill
// the column.
QSize UndoButton::sizeHint() const { return {0, int(undoHeight)}; }

void UndoButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = scheme_ == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme_);
    const QRectF frame(rect());
    ContinuousCorners::fillOutlined(painter, frame, undoCornerRadius,
                                    SystemColors::withOpacity(primary, dark ? 0.065 : 0.055),
                                    SystemColors::withOpacity(primary, dark ? 0.10 : 0.09), 0.75);

    const QRectF inside = frame.adjusted(undoPadding, 0, -undoPadding, 0);
    const double symbolWidth = DashboardPainting::symbolWidth(undoSymbol, undoSymbolPoints, *this);
    SystemSymbols::draw(painter, undoSymbol, QRectF(inside.left(), frame.top(), symbolWidth, frame.height()),
                        undoSymbolPoints, primary);
    const QString count = countText(count_);
    // The count is measured and placed at the right first, and the title gets the rest. In a
    // button 200 wide with a symbol of 12 and a count of 50, the title runs from 9 + 12 + 6 = 27
    // to 191 - 50 - 6 = 135.
    const double countWidth = DashboardPainting::textWidth(count, undoCountStyle, *this);
    DashboardPainting::drawLine(painter, count, undoCountStyle, SystemColors::secondary(scheme_),
                                QRectF(inside.right() - countWidth, frame.top(), countWidth, frame.height()));
    const double titleLeft = inside.left() + symbolWidth + undoSpacing;
    DashboardPainting::drawLine(
        painter, QStringLiteral("Undo Last Tile"), undoTextStyle, primary,
        QRectF(titleLeft, frame.top(), inside.right() - countWidth - undoSpacing - titleLeft, frame.height()));
}

// The icon buttons take their callbacks from callbacks_, as the parameter has already been moved
// from. They start with empty values, which the setInputs call at the end fills in.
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
    // The index ties each preset to its slot in presetTiles_, which therefore needs a slot for
    // each entry of allLayoutPresets.
    for (std::size_t index = 0; index < allLayoutPresets.size(); ++index) {
        const LayoutPreset preset = allLayoutPresets[index];
        // The preset is captured by value because the loop variable is gone by the time the tile
        // is hovered or clicked.
        auto* tile = new PresetTile(
            preset, [this, preset](bool entered) { presetHovered(preset, entered); }, scheme);
        connect(tile, &QAbstractButton::clicked, this, [this, preset] { callbacks_.onSelectPreset(preset); });
        presets->addWidget(tile, 1);
        presetTiles_[index] = tile;
    }

    // These handlers call their callbacks without a check, as the preset clicks do, so the owner
    // has to supply them; onHoverPreset alone is tested before its call and may stay unset.
    connect(tileNowButton_, &QAbstractButton::clicked, this, [this] { callbacks_.onTileNow(); });
    connect(undoButton_, &QAbstractButton::clicked, this, [this] { callbacks_.onUndo(); });
    auto* actions = new QHBoxLayout;
    actions->setSpacing(rowSpacing);
    // Only this button has a stretch factor, so it takes the width the three icon buttons leave
    // over.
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
    // Must come after the loop above, since it walks presetTiles_ and uses every button.
    setInputs({});
}

void LayoutAndActionsCard::setInputs(const LayoutAndActionsInputs& inputs)
{
    // Taken over without running onHoverPreset, so inputs that reflect an earlier hover report do
    // not set off another one.
    hoveredPreset_ = inputs.hoveredPreset;
    for (PresetTile* tile : presetTiles_) {
        // When the active preset matches no tile, all of them end up unselected.
        tile->setSelected(tile->preset() == inputs.activePreset);
    }
    tileNowButton_->setShortcut(shortcutText(inputs.tileShortcut));
    // Symbol, label and highlight switch together on isZoomed: while zoomed the button offers
    // "Restore", otherwise "Zoom".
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
    // A hidden widget takes no room in a Qt layout, so the column closes up when there is nothing
    // to undo.
    undoButton_->setVisible(inputs.canUndo);
}

// Entering a tile hovers its preset; leaving it clears the hover only while
// the preset is still the hovered one.
void LayoutAndActionsCard::presetHovered(LayoutPreset preset, bool entered)
{
    if (entered) {
        hoveredPreset_ = preset;
    } else if (hoveredPreset_ == preset) {
        // In the usual move from one tile to its neighbour the leave comes first, so the callback
        // hears an empty hover and then the new preset.
        hoveredPreset_ = std::nullopt;
    } else {
        // If another preset has become the hovered one meanwhile, for example through setInputs,
        // this late leave must not clear it, and there is no change to report.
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
    // Each child keeps its own copy of the scheme, so a child added to the card has to be added to
    // this list too.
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
