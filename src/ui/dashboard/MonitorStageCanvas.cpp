/*
 * Computes tile or ghost rectangles afresh from the inputs whenever they are needed: the grid
 * plans cells, the geometry maps them into the stage, and painting, hit tests, tool tips and drops
 * share that path. Two animations change only the drawing: layoutProgress_ blends stored start
 * rectangles into the resting ones, and the hover fade sets each tile's level. Hit tests therefore
 * use the resting places even while tiles glide. A press becomes a click on release or a drag once
 * it has moved far enough, and the outcome leaves through the callbacks. The slots themselves
 * change only through setInputs.
 */
#include "ui/dashboard/MonitorStageCanvas.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolTip>
#include <QVariantAnimation>

#include <algorithm>
#include <utility>

#include "core/Grid.h"
#include "ui/PlainText.h"
#include "ui/QueuedRefresh.h"
#include "ui/dashboard/DashboardPainting.h"
#include "ui/dashboard/MonitorStageGeometry.h"
#include "ui/dashboard/SlotDragPayload.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/Motion.h"
#include "ui/design/SoftShadow.h"
#include "ui/design/SpringAnimation.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

// The mapper guarantees 8 only before its inset, so a cell squeezed to 8 with an inset of 3
// arrives 2 wide and is drawn 12 wide, possibly over its neighbour.
constexpr double minimumTileSide = 12;
constexpr double stageCornerRadius = 10;

constexpr double ghostCornerRadius = 5.5;
constexpr TextStyle ghostNumberStyle{11, FontWeight::semibold, FontDesign::rounded};

constexpr const char* launchSymbol = "plus.rectangle.on.rectangle";
constexpr double launchSymbolPoints = 10.5;
constexpr TextStyle launchTextStyle{11, FontWeight::semibold};
constexpr double launchSpacing = 5;
constexpr QSizeF launchPadding{11, 6};

constexpr Spring layoutSpring{0.2, 0.85, 0};
constexpr int hoverFadeMilliseconds = 120;

QRectF lerp(const QRectF& from, const QRectF& to, double progress)
{
    // Progress is not clamped, so a value above 1 runs past the target: from 0 to 100 at 1.05
    // gives 105.
    const auto mix = [progress](double a, double b) { return a + (b - a) * progress; };
    return {mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
            mix(from.height(), to.height())};
}

QRectF tileFrame(const QRectF& mapped)
{
    return {mapped.topLeft(),
            QSizeF(std::max(mapped.width(), minimumTileSide), std::max(mapped.height(), minimumTileSide))};
}

// Undoes the inset for very small ghosts by raising each side to at least 8; the top left corner
// stays, so a ghost grows right and down.
QRectF ghostFrame(const QRectF& mapped)
{
    constexpr double minimumSide = MonitorStageGeometry::minimumMappedSide;
    return {mapped.topLeft(), QSizeF(std::max(mapped.width(), minimumSide), std::max(mapped.height(), minimumSide))};
}

} // namespace

MonitorStageCanvas::MonitorStageCanvas(Callbacks callbacks, QueuedRefresh& refresh, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , callbacks_(std::move(callbacks))
    , refresh_(refresh)
    , scheme_(scheme)
    , layoutSpring_(new SpringAnimation(layoutSpring, this))
    , hoverFade_(new QVariantAnimation(this))
{
    // Hover depends on move events that arrive with no button held, which Qt sends only with
    // tracking on.
    setMouseTracking(true);
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(layoutSpring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        layoutProgress_ = value.toDouble();
        update();
    });
    hoverFade_->setStartValue(0.0);
    hoverFade_->setEndValue(1.0);
    hoverFade_->setDuration(hoverFadeMilliseconds);
    hoverFade_->setEasingCurve(Motion::easingCurve(Motion::TimingCurve::easeOut));
    connect(hoverFade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void MonitorStageCanvas::setInputs(const Inputs& inputs)
{
    // Equal inputs must not restart a glide or cause a repaint.
    if (inputs_ == inputs) {
        return;
    }
    // The ids are compared in slot order, so swapping two windows counts as a new layout although
    // the set of windows is the same.
    const auto windowIDs = [](const Inputs& of) {
        std::vector<std::uint32_t> ids;
        for (const SlotSnapshot& slot : of.slots) {
            ids.push_back(slot.id);
        }
        return ids;
    };
    // Only these values start a glide. Other changes, such as a new usable frame or zoomed window,
    // show at once with the next paint.
    const bool relayout = inputs.preset != inputs_.preset || inputs.gapSize != inputs_.gapSize ||
        inputs.outerMargin != inputs_.outerMargin || inputs.mainRatio != inputs_.mainRatio ||
        windowIDs(inputs) != windowIDs(inputs_);
    if (relayout) {
        // Has to run before inputs_ is replaced, because it works out the current positions from
        // the old inputs and the old progress.
        captureLayoutStarts();
    }
    inputs_ = inputs;
    if (relayout) {
        // Set before the spring runs, so that a value reported during run is not overwritten and
        // no paint in between shows the tiles already at rest.
        layoutProgress_ = 0;
        layoutSpring_->run(0.0, 1.0);
    }
    update();
}

void MonitorStageCanvas::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        update();
    }
}

std::vector<Rect> MonitorStageCanvas::plannedCells(const Inputs& inputs)
{
    const int capacity = corvella::capacity(inputs.preset);
    // With a capacity of 4, six slots plan 4 cells, two slots plan 2, and no slots plan all 4 for
    // the ghosts.
    const int count = inputs.slots.empty() ? capacity : std::min(int(inputs.slots.size()), capacity);
    return Grid::cells(MonitorStageGeometry::sourceFrame(inputs.usableFrame), count, inputs.gapSize, inputs.outerMargin,
                       inputs.preset, inputs.mainRatio);
}

QRectF MonitorStageCanvas::stageRect() const
{
    return MonitorStageGeometry::stageRect(MonitorStageGeometry::sourceFrame(inputs_.usableFrame), QSizeF(size()));
}

std::vector<QRectF> MonitorStageCanvas::mappedCells() const
{
    const Rect frame = MonitorStageGeometry::sourceFrame(inputs_.usableFrame);
    const QRectF stage = stageRect();
    std::vector<QRectF> mapped;
    for (const Rect& cell : plannedCells(inputs_)) {
        // The mapper answers in stage coordinates; the shift by the stage's corner turns them into
        // canvas coordinates.
        mapped.push_back(
            MonitorStageGeometry::mapRect(cell, frame, stage.size(), inputs_.gapSize).translated(stage.topLeft()));
    }
    return mapped;
}

std::vector<QRectF> MonitorStageCanvas::ghostFrames() const
{
    std::vector<QRectF> ghosts;
    if (inputs_.slots.empty()) {
        for (const QRectF& mapped : mappedCells()) {
            ghosts.push_back(ghostFrame(mapped));
        }
    }
    return ghosts;
}

SlotTileView MonitorStageCanvas::tileView(const SlotSnapshot& slot, const QRectF& mapped) const
{
    return {
        .slot = slot,
        .isZoomed = inputs_.zoomedWindowID == slot.id,
        .isDropTargeted = dropTargetSlotID_ == slot.id,
        .isPreviewingHover = inputs_.isPreviewingHover,
        .tileWidth = mapped.width(),
        .tileHeight = mapped.height(),
        .isHovering = hoveredSlotID_ == slot.id,
        .hoverLevel = hoverLevel(slot.id),
    };
}

// Slot n takes cell n; slots beyond the last cell get no tile.
std::vector<MonitorStageCanvas::Tile> MonitorStageCanvas::tiles() const
{
    const std::vector<QRectF> mapped = mappedCells();
    std::vector<Tile> result;
    for (std::size_t index = 0; index < std::min(mapped.size(), inputs_.slots.size()); ++index) {
        result.push_back({tileFrame(mapped[index]), tileView(inputs_.slots[index], mapped[index])});
    }
    return result;
}

std::optional<QRectF> MonitorStageCanvas::launchButtonFrame() const
{
    if (!inputs_.slots.empty() || !inputs_.isTrusted) {
        return std::nullopt;
    }
    // Symbol, spacing, text and padding on both sides: a symbol of 13 and a text of 100 give 13 +
    // 5 + 100 + 22 = 140. paintLaunchButton splits the frame by the same measures, so the two must
    // change together.
    const double width = DashboardPainting::symbolWidth(launchSymbol, launchSymbolPoints, *this) + launchSpacing +
        DashboardPainting::textWidth(QStringLiteral("Open Managed App"), launchTextStyle, *this) +
        2 * launchPadding.width();
    const double height = DashboardPainting::lineHeight(launchTextStyle, *this) + 2 * launchPadding.height();
    QRectF frame(0, 0, width, height);
    frame.moveCenter(QRectF(rect()).center());
    return frame;
}

QRectF MonitorStageCanvas::shownFrame(const QRectF& resting, const std::optional<QRectF>& start) const
{
    // Starts are kept after a glide ends, so progress 1 must select the resting frame. A shape
    // without a start, such as a newly arranged window, appears in its place at once.
    return start && layoutProgress_ != 1 ? lerp(*start, resting, layoutProgress_) : resting;
}

// Notes where every tile and ghost is drawn now, for the spring to start
// from there.
void MonitorStageCanvas::captureLayoutStarts()
{
    // Collected apart from tileStarts_, which shownFrame's arguments still come from in this loop.
    // A tile on its way from x 0 to 100 at progress 0.4 is noted at 40, so an interrupted glide
    // continues without a jump. Windows no longer shown drop out.
    std::map<std::uint32_t, QRectF> tileStarts;
    for (const Tile& tile : tiles()) {
        const auto start = tileStarts_.find(tile.view.slot.id);
        tileStarts[tile.view.slot.id] =
            shownFrame(tile.frame, start == tileStarts_.end() ? std::nullopt : std::optional(start->second));
    }
    // Ghosts have no id and are matched by index. While slots are arranged this list is empty, so
    // ghosts that come back later appear at rest.
    std::vector<QRectF> ghostStarts;
    const std::vector<QRectF> ghosts = ghostFrames();
    for (std::size_t index = 0; index < ghosts.size(); ++index) {
        ghostStarts.push_back(
            shownFrame(ghosts[index], index < ghostStarts_.size() ? std::optional(ghostStarts_[index]) : std::nullopt));
    }
    tileStarts_ = std::move(tileStarts);
    ghostStarts_ = std::move(ghostStarts);
}

double MonitorStageCanvas::hoverLevel(std::uint32_t windowID) const
{
    // A fade that is not running counts as finished, which also gives the end state straight away
    // when animations are off: 1 for the hovered tile, 0 for the rest.
    const double progress =
        hoverFade_->state() == QAbstractAnimation::Running ? hoverFade_->currentValue().toDouble() : 1.0;
    if (hoveredSlotID_ == windowID) {
        // Continues from the level the tile had when hover reached it: a start of 0.3 gives 0.65
        // at half progress, while a tile leaving at 0.8 is down to 0.4.
        return hoverStartLevel_ + (1 - hoverStartLevel_) * progress;
    }
    if (fadingSlotID_ == windowID) {
        return fadingStartLevel_ * (1 - progress);
    }
    return 0;
}

void MonitorStageCanvas::setHoveredSlot(std::optional<std::uint32_t> windowID)
{
    if (hoveredSlotID_ == windowID) {
        return;
    }
    // Both levels are read before the ids change and before the fade stops, since hoverLevel
    // depends on all of these. Stopping first would make every unfinished fade count as complete
    // and the tiles would jump.
    fadingStartLevel_ = hoveredSlotID_ ? hoverLevel(*hoveredSlotID_) : 0;
    hoverStartLevel_ = windowID ? hoverLevel(*windowID) : 0;
    // Only one tile can fade out at a time; an earlier one still fading drops to 0 here.
    fadingSlotID_ = hoveredSlotID_;
    hoveredSlotID_ = windowID;
    // Starting a running animation does nothing in Qt, so it is stopped first to begin again from
    // 0.
    hoverFade_->stop();
    if (Motion::animationsEnabled()) {
        hoverFade_->start();
    }
    update();
}

std::optional<MonitorStageCanvas::Tile> MonitorStageCanvas::tileAt(QPointF position) const
{
    const std::vector<Tile> all = tiles();
    // Tiles are painted in slot order, so where minimum sizes make them overlap the last one is on
    // top and must be found first.
    for (auto tile = all.rbegin(); tile != all.rend(); ++tile) {
        if (tile->frame.contains(position)) {
            return *tile;
        }
    }
    return std::nullopt;
}

std::optional<MonitorStageCanvas::Hit> MonitorStageCanvas::hitAt(QPointF position) const
{
    if (const auto launch = launchButtonFrame(); launch && launch->contains(position)) {
        return Hit{Hit::Part::launchButton};
    }
    const std::optional<Tile> tile = tileAt(position);
    if (!tile) {
        return std::nullopt;
    }
    const std::uint32_t id = tile->view.slot.id;
    // The buttons are tested before the tile, which would otherwise claim their clicks. They are
    // reached only through tileAt, so any part of a button outside the tile's frame would not
    // respond.
    if (const auto zoom = tile->view.zoomButtonFrame(tile->frame); zoom && zoom->contains(position)) {
        return Hit{Hit::Part::zoomButton, id};
    }
    if (const auto promote = tile->view.promoteButtonFrame(tile->frame); promote && promote->contains(position)) {
        return Hit{Hit::Part::promoteButton, id};
    }
    return Hit{Hit::Part::tile, id};
}

void MonitorStageCanvas::activate(const Hit& hit)
{
    switch (hit.part) {
    case Hit::Part::tile:
        callbacks_.onFocusSlot(hit.windowID);
        break;
    case Hit::Part::promoteButton:
        callbacks_.onPromoteSlot(hit.windowID);
        break;
    case Hit::Part::zoomButton:
        callbacks_.onZoomSlot(hit.windowID);
        break;
    case Hit::Part::launchButton:
        callbacks_.onLaunchTerminal();
        break;
    }
}

bool MonitorStageCanvas::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<Hit> hit = hitAt(help->pos());
    const std::optional<Tile> tile = tileAt(help->pos());
    QString text;
    // The launch button exists only without slots and so never comes with a tile, which leaves it
    // without a tool tip.
    if (hit && tile) {
        switch (hit->part) {
        case Hit::Part::tile:
            text = PlainText::toolTip(tile->view.toolTip());
            break;
        case Hit::Part::promoteButton:
            text = QStringLiteral("Promote to Slot 1");
            break;
        case Hit::Part::zoomButton:
            text = tile->view.zoomToolTip();
            break;
        case Hit::Part::launchButton:
            break;
        }
    }
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // Text is set only when a tile was found, so tile holds a value here. Qt hides the tip
        // once the pointer leaves the given rectangle.
        QToolTip::showText(help->globalPos(), text, this, tile->frame.toAlignedRect());
    }
    return true;
}

void MonitorStageCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const std::optional<Hit> hit = hitAt(event->position());
    // A press on empty stage is stored as none, so neither a drag nor a click can follow from it.
    press_ = hit ? std::optional(Press{*hit, event->position()}) : std::nullopt;
}

void MonitorStageCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Hover follows the pointer only while the left button is up; during a press it stays on the
    // tile it was on.
    if (!(event->buttons() & Qt::LeftButton)) {
        const std::optional<Tile> tile = tileAt(event->position());
        setHoveredSlot(tile ? std::optional(tile->view.slot.id) : std::nullopt);
        return;
    }
    // Below the start distance press_ is kept, so a slightly shaky click still counts on release.
    // The distance is the sum of both axes: 6 across and 5 down make 11.
    if (!press_ || press_->hit.part == Hit::Part::launchButton ||
        (event->position() - press_->position).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    const std::uint32_t dragged = press_->hit.windowID;
    const QPointF pressedAt = press_->position;
    // Cleared before the drag, so that a release afterwards does not also activate the tile.
    press_.reset();
    // The press holds only an id, and the inputs may have changed since. The tile is looked up
    // again, and no drag starts if its window is gone.
    for (const Tile& tile : tiles()) {
        if (tile.view.slot.id == dragged) {
            startDrag(tile, pressedAt);
            return;
        }
    }
}

void MonitorStageCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const std::optional<Press> press = std::exchange(press_, std::nullopt);
    // The release must be over the same part of the same window as the press; sliding from a tile
    // onto its zoom button does nothing.
    if (press && hitAt(event->position()) == press->hit) {
        // Last: the command may change what the canvas shows.
        activate(press->hit);
    }
}

void MonitorStageCanvas::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHoveredSlot(std::nullopt);
}

// Runs the drag to its end; QDrag::exec spins a nested event loop, during
// which the dashboard's refresh waits, so the tiles stay as they are.
void MonitorStageCanvas::startDrag(const Tile& tile, QPointF position)
{
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels, so a 100 by 60 tile at ratio 2 takes 200 by 120.
    // Setting the ratio on it lets the painting below keep to the tile's own units.
    QPixmap image((tile.frame.size() * ratio).toSize());
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // Painted from a copy without hover, so the dragged picture does not show the hover state.
        SlotTileView view = tile.view;
        view.isHovering = false;
        view.hoverLevel = 0;
        view.paint(painter, QRectF(QPointF(), tile.frame.size()), scheme_);
    }
    auto* payload = new QMimeData;
    payload->setText(SlotDragPayload::text(tile.view.slot.id));
    // Qt deletes the drag once it is over.
    auto* drag = new QDrag(this);
    drag->setMimeData(payload);
    drag->setPixmap(image);
    // Keeps the grabbed point under the pointer: a press at (130, 80) on a tile at (100, 50) gives
    // a hot spot of (30, 30).
    drag->setHotSpot((position - tile.frame.topLeft()).toPoint());

    setHoveredSlot(std::nullopt);
    // Named so that it lasts to the end of the function, after the drop target is cleared.
    const QueuedRefresh::Hold hold = refresh_.hold();
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    // Clears the highlight however the drag ended, including when it was cancelled over a tile.
    dropTargetSlotID_.reset();
    update();
}

void MonitorStageCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // Any text is let in here, as Qt sends no moves or drop after a refused enter; whether it
    // holds a window id is settled in dropEvent.
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// The tile under the drag is the drop target; off the tiles there is none.
void MonitorStageCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    const std::optional<Tile> tile = tileAt(event->position());
    // The dragged tile itself can be the target while the pointer is over it; dropEvent then turns
    // that drop down.
    const std::optional<std::uint32_t> target = tile ? std::optional(tile->view.slot.id) : std::nullopt;
    if (dropTargetSlotID_ != target) {
        dropTargetSlotID_ = target;
        update();
    }
    if (tile) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MonitorStageCanvas::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    dropTargetSlotID_.reset();
    update();
}

void MonitorStageCanvas::dropEvent(QDropEvent* event)
{
    // Cleared before the checks, so a refused drop leaves no highlight behind.
    dropTargetSlotID_.reset();
    update();
    const std::optional<Tile> tile = tileAt(event->position());
    const std::optional<std::uint32_t> dragged =
        event->mimeData()->hasText() ? SlotDragPayload::parse(event->mimeData()->text()) : std::nullopt;
    // Refuses a drop off the tiles, text that does not parse as an id, and a window dropped on
    // itself.
    if (!tile || !dragged || *dragged == tile->view.slot.id) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    callbacks_.onSwapSlots(*dragged, tile->view.slot.id);
}

void MonitorStageCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = scheme_ == ColorScheme::dark;
    const QRectF stage = stageRect();
    ContinuousCorners::fillOutlined(
        painter, stage, stageCornerRadius,
        dark ? QColor::fromRgbF(0.05f, 0.06f, 0.09f, 0.86f) : QColor::fromRgbF(0.85f, 0.88f, 0.93f, 0.75f),
        dark ? QColor::fromRgbF(1, 1, 1, 0.11f) : QColor::fromRgbF(0, 0, 0, 0.11f), 0.75);

    if (inputs_.slots.empty()) {
        const std::vector<QRectF> ghosts = ghostFrames();
        for (std::size_t index = 0; index < ghosts.size(); ++index) {
            const auto start = index < ghostStarts_.size() ? std::optional(ghostStarts_[index]) : std::nullopt;
            paintGhost(painter, shownFrame(ghosts[index], start), index);
        }
        // Painted after the ghosts so that it lies on top of them, and at its resting frame
        // because it takes no part in the glide.
        if (const auto launch = launchButtonFrame()) {
            paintLaunchButton(painter, *launch);
        }
        return;
    }
    for (const Tile& tile : tiles()) {
        const auto start = tileStarts_.find(tile.view.slot.id);
        tile.view.paint(
            painter, shownFrame(tile.frame, start == tileStarts_.end() ? std::nullopt : std::optional(start->second)),
            scheme_);
    }
}

void MonitorStageCanvas::paintGhost(QPainter& painter, const QRectF& frame, std::size_t index) const
{
    const bool dark = scheme_ == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme_);
    painter.fillPath(ContinuousCorners::roundedRect(frame, ghostCornerRadius),
                     SystemColors::withOpacity(primary, dark ? 0.035 : 0.04));
    // Dashes of 3.5 on and 3 off; Qt counts them in line widths.
    constexpr double lineWidth = 0.75;
    QPen dashes(SystemColors::withOpacity(primary, dark ? 0.14 : 0.16), lineWidth);
    // The pattern becomes about 4.67 on and 4 off in units of the 0.75 line.
    dashes.setDashPattern({3.5 / lineWidth, 3 / lineWidth});
    // A stroke straddles its path, so the path moves in by half the line, 0.375, to keep the
    // dashes inside the frame. The radius shrinks equally, to 5.125, to stay parallel to the fill.
    const double inset = lineWidth / 2;
    painter.strokePath(
        ContinuousCorners::roundedRect(frame.adjusted(inset, inset, -inset, -inset), ghostCornerRadius - inset),
        dashes);
    DashboardPainting::drawLine(painter, QString::number(index + 1), ghostNumberStyle,
                                SystemColors::withOpacity(SystemColors::secondary(scheme_), 0.45), frame,
                                Qt::AlignHCenter);
}

void MonitorStageCanvas::paintLaunchButton(QPainter& painter, const QRectF& frame) const
{
    // A radius of half the height makes both ends fully round.
    const QPainterPath capsule = ContinuousCorners::roundedRect(frame, frame.height() / 2);
    const CorvellaPalette::Duo& brand = CorvellaPalette::brand();
    SoftShadow::paint(painter, capsule, SystemColors::withOpacity(brand.base, 0.35), 5, {0, 2});
    QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
    gradient.setColorAt(0, brand.base);
    gradient.setColorAt(1, brand.deep);
    painter.fillPath(capsule, gradient);

    const QRectF inside = frame.adjusted(launchPadding.width(), 0, -launchPadding.width(), 0);
    const double symbolWidth = DashboardPainting::symbolWidth(launchSymbol, launchSymbolPoints, *this);
    SystemSymbols::draw(painter, launchSymbol, QRectF(inside.left(), frame.top(), symbolWidth, frame.height()),
                        launchSymbolPoints, Qt::white);
    // What remains to the right of here is just the text width measured in launchButtonFrame: of
    // 140, the padding takes 22, the symbol 13 and the spacing 5, leaving 100.
    const double textLeft = inside.left() + symbolWidth + launchSpacing;
    DashboardPainting::drawLine(painter, QStringLiteral("Open Managed App"), launchTextStyle, Qt::white,
                                QRectF(textLeft, frame.top(), inside.right() - textLeft, frame.height()));
}

} // namespace corvella
