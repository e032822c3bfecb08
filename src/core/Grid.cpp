/*
 * Computes the cells windows are placed in and, once their actual sizes are known, the origins
 * that pack them around the centre of the frame. cells() caps the count at the preset's capacity,
 * then builds rows from a row plan or a main cell with a stack. repackOrigins() takes those cells
 * with the sizes in the same order and returns one origin per cell, keeping the cell origins when
 * repacking is ruled out. Margins and gaps are bounded by the space at hand before use, and no
 * state is kept between calls.
 */
#include "core/Grid.h"

#include <cmath>
#include <cstddef>

namespace corvella {

namespace Grid {

namespace {

using RowPlan = std::vector<int>;

// Portrait means strictly taller than 1.1 times the width; a square frame is
// landscape.
bool isPortrait(const Rect& frame) { return frame.height > 1.1 * frame.width; }

// The margin and gap rules use "a when a < b, else b" and "v when v >= 0,
// else 0" throughout (see Geometry.h), so a NaN margin or gap becomes 0.
double boundedBy(double firstLimit, double secondLimit, double value)
{
    // With limits 300 and 200, a value of 250 gives 200, an infinite one gives 200 too, and -5
    // gives 0.
    return clampedAtZero(minimumOf(secondLimit, minimumOf(firstLimit, value)));
}

// The frame inset on every side by the same amount.
Rect insetBy(const Rect& frame, double inset)
{
    return {frame.x + inset, frame.y + inset, frame.width - 2 * inset, frame.height - 2 * inset};
}

RowPlan splitIntoRows(int count, int rows)
{
    if (rows <= 0) {
        return {};
    }
    if (rows == 1) {
        return {count};
    }
    // Rounded up so the first row takes the odd window: 5 in two rows gives {3, 2}. Two entries
    // are enough because callers ask for at most two rows.
    const int top = (count + rows - 1) / rows;
    return {top, count - top};
}

RowPlan adaptiveRowCounts(int count, const Rect& frame)
{
    // Portrait frames never put more than two windows side by side; up to three windows are simply
    // piled up.
    if (isPortrait(frame)) {
        switch (count) {
        case 1: return {1};
        case 2: return {1, 1};
        case 3: return {1, 1, 1};
        case 4: return {2, 2};
        case 5: return {2, 2, 1};
        default: return {2, 2, 2};
        }
    }
    // Three windows share one row only from a width of 1700; below that they split into two and
    // one.
    if (frame.width < 1700 && count == 3) {
        return {2, 1};
    }
    return count <= 3 ? RowPlan{count} : splitIntoRows(count, 2);
}

// Offset of the start of part `index` when `length` is shared among `parts`
// parts `gap` apart, measured from `origin`. Taking every edge through floor
// makes each part a whole number of points, the later parts getting the spare
// points.
double partStart(double length, int index, int parts, double origin, double gap)
{
    // `length` is the space left after the gaps are taken out. For 100 in three parts, 10 apart
    // from origin 0, the starts are 0, 43 and 86.
    return std::floor(length * index / parts) + origin + index * gap;
}

double partLength(double length, int index, int parts, double origin, double gap)
{
    // The end edge counts `index` gaps, not index + 1, so the gap after the part stays outside it.
    // In the example of 100 in three parts the lengths are 33, 33 and 34, and the last part ends
    // at 120, which is 100 plus two gaps.
    return (std::floor((index + 1) * length / parts) + origin + index * gap)
        - partStart(length, index, parts, origin, gap);
}

std::vector<Rect> rowGridCells(const Rect& frame, const RowPlan& plan, double gap, double margin)
{
    if (plan.empty()) {
        return {};
    }
    const int rows = static_cast<int>(plan.size());
    int widestRow = 0;
    for (const int count : plan) {
        widestRow = count > widestRow ? count : widestRow;
    }
    // At most a quarter goes on each side, so at least half the width and half the height remain
    // for cells.
    const Rect inner = insetBy(frame, boundedBy(frame.width / 4, frame.height / 4, margin));
    // The + 2 keeps room for the cells however large the gap is: with three columns in 1000 the
    // gap stops at 200, two gaps take 400, and 600 is left. The widest row sets the limit, so all
    // rows use the same gap.
    const double cellGap = boundedBy(inner.width / (widestRow + 2), inner.height / (rows + 2), gap);
    const double availableHeight = inner.height - (rows - 1) * cellGap;

    std::vector<Rect> result;
    for (int row = 0; row < rows; ++row) {
        const double top = partStart(availableHeight, row, rows, inner.y, cellGap);
        const double height = partLength(availableHeight, row, rows, inner.y, cellGap);
        const int columns = plan[static_cast<std::size_t>(row)];
        // Each row divides the full width by its own column count, so in a {3, 2} plan the second
        // row's cells are wider.
        const double availableWidth = inner.width - (columns - 1) * cellGap;
        for (int column = 0; column < columns; ++column) {
            result.push_back({partStart(availableWidth, column, columns, inner.x, cellGap),
                              top,
                              partLength(availableWidth, column, columns, inner.x, cellGap),
                              height});
        }
    }
    return result;
}

std::vector<Rect> mainAndStackCells(const Rect& frame, int count, double gap, double margin, double mainRatio)
{
    // A lone window needs neither ratio nor gap, and its margin may reach a third of a side, as in
    // zoomedFrame.
    if (count == 1) {
        return {insetBy(frame, boundedBy(frame.width / 3, frame.height / 3, margin))};
    }
    // Clamped here because a decoded or directly assigned ratio can hold any value.
    const double ratio = clampedMainRatio(mainRatio);
    const Rect inner = insetBy(frame, boundedBy(frame.width / 4, frame.height / 4, margin));
    // With four windows and an inner height of 1000 the gap stops at 200, so a vertical stack of
    // three loses 400 to its two gaps and keeps 600.
    const double cellGap = boundedBy(inner.width / 4, inner.height / (count + 1), gap);
    const int stackCount = count - 1;

    std::vector<Rect> result;
    if (isPortrait(frame)) {
        // Only the main cell is floored; the stack gets the remainder, so the two and the gap fill
        // the height. At ratio 0.5, height 1000 and gap 9, that is 495 + 9 + 496.
        const double mainHeight = std::floor(ratio * (inner.height - cellGap));
        result.push_back({inner.x, inner.y, inner.width, mainHeight});
        const double stackTop = inner.y + mainHeight + cellGap;
        const double stackHeight = inner.height - cellGap - mainHeight;
        const double availableWidth = inner.width - (stackCount - 1) * cellGap;
        for (int index = 0; index < stackCount; ++index) {
            result.push_back({partStart(availableWidth, index, stackCount, inner.x, cellGap),
                              stackTop,
                              partLength(availableWidth, index, stackCount, inner.x, cellGap),
                              stackHeight});
        }
    } else {
        // The same division turned sideways: main on the left, stack cells piled up on the right.
        const double mainWidth = std::floor(ratio * (inner.width - cellGap));
        result.push_back({inner.x, inner.y, mainWidth, inner.height});
        const double stackLeft = inner.x + mainWidth + cellGap;
        const double stackWidth = inner.width - cellGap - mainWidth;
        const double availableHeight = inner.height - (stackCount - 1) * cellGap;
        for (int index = 0; index < stackCount; ++index) {
            result.push_back({stackLeft,
                              partStart(availableHeight, index, stackCount, inner.y, cellGap),
                              stackWidth,
                              partLength(availableHeight, index, stackCount, inner.y, cellGap)});
        }
    }
    return result;
}

// The offset that centres `content` points in `available` points, whole and
// never negative, so content larger than the space starts at its edge.
double centringOffset(double available, double content)
{
    // 50 in 101 gives 25, the spare point falling on the far side; 300 in 200 would give -50 and
    // becomes 0.
    return clampedAtZero(std::floor((available - content) / 2));
}

std::vector<Point> originsOf(const std::vector<Rect>& cells)
{
    std::vector<Point> origins;
    origins.reserve(cells.size());
    for (const Rect& cell : cells) {
        origins.push_back(cell.origin());
    }
    return origins;
}

// Windows may overshoot their cell a little (size increments, minimum sizes);
// beyond these limits repacking would make them overlap.
bool overshootsCell(const Rect& cell, const Size& actual)
{
    // Exactly 24 wider or 32 taller is still accepted, and a window smaller than its cell gives a
    // negative difference, so it never counts.
    return actual.width - cell.width > 24 || actual.height - cell.height > 32;
}

// A run of consecutive window indices [first, end).
struct IndexRange {
    std::size_t first;
    std::size_t end;
};

// The cells grouped into rows in cell order: a cell joins the current row when
// its top is within one point of the top of the row's first cell; a difference
// that is not a number starts a new row.
std::vector<IndexRange> rowsOf(const std::vector<Rect>& cells)
{
    std::vector<IndexRange> rows;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        // Measured against the row's first cell, not the previous one, so small steps cannot add
        // up: tops at 0, 0.8 and 1.6 make two rows. The empty test must come first, as back()
        // needs an element.
        if (rows.empty() || !(std::abs(cells[index].minY() - cells[rows.back().first].minY()) <= 1)) {
            rows.push_back({index, index});
        }
        rows.back().end = index + 1;
    }
    return rows;
}

using Extent = double (*)(const Size&);
double widthOf(const Size& size) { return size.width; }
double heightOf(const Size& size) { return size.height; }

double largestOf(const std::vector<Size>& sizes, IndexRange range, Extent extent)
{
    // Seeded from the first window, so the range must hold at least one index.
    double largest = extent(sizes[range.first]);
    for (std::size_t index = range.first + 1; index < range.end; ++index) {
        const double value = extent(sizes[index]);
        largest = value > largest ? value : largest;
    }
    return largest;
}

// The length of the windows of `range` laid side by side, `gap` apart.
double lengthInLine(const std::vector<Size>& sizes, IndexRange range, Extent extent, double gap)
{
    // One gap fewer than windows: three of width 100 at gap 10 measure 320. An empty range would
    // wrap the unsigned subtraction.
    double length = static_cast<double>(range.end - range.first - 1) * gap;
    for (std::size_t index = range.first; index < range.end; ++index) {
        length += extent(sizes[index]);
    }
    return length;
}

// Needs at least two sizes, which repackOrigins ensures by handling a single window itself. Index
// 0 is the main window and the rest form the stack, the order mainAndStackCells produces.
std::vector<Point> repackMainAndStack(const std::vector<Size>& actualSizes, const Rect& frame, double gap)
{
    const Size main = actualSizes.front();
    const IndexRange stack{1, actualSizes.size()};
    std::vector<Point> origins(actualSizes.size());
    if (isPortrait(frame)) {
        const double stackHeight = largestOf(actualSizes, stack, heightOf);
        origins[0] = {frame.x + centringOffset(frame.width, main.width),
                      frame.y + centringOffset(frame.height, main.height + gap + stackHeight)};
        const double stackTop = origins[0].y + main.height + gap;
        double left = frame.x + centringOffset(frame.width, lengthInLine(actualSizes, stack, widthOf, gap));
        for (std::size_t index = stack.first; index < stack.end; ++index) {
            origins[index] = {left, stackTop};
            left += actualSizes[index].width + gap;
        }
    } else {
        // The widest stack window counts for centring the pair. In a frame 1000 wide, main 500,
        // gap 10 and stack 300 start at offset 95, and the stack's left edge is at 605.
        const double stackWidth = largestOf(actualSizes, stack, widthOf);
        origins[0] = {frame.x + centringOffset(frame.width, main.width + gap + stackWidth),
                      frame.y + centringOffset(frame.height, main.height)};
        const double stackLeft = origins[0].x + main.width + gap;
        // The stack is centred on the frame's height by itself, so it need not line up with the
        // top of the main window.
        double top = frame.y + centringOffset(frame.height, lengthInLine(actualSizes, stack, heightOf, gap));
        for (std::size_t index = stack.first; index < stack.end; ++index) {
            origins[index] = {stackLeft, top};
            top += actualSizes[index].height + gap;
        }
    }
    return origins;
}

std::vector<Point> repackRows(const std::vector<Rect>& cells,
                              const std::vector<Size>& actualSizes,
                              const Rect& frame,
                              double gap)
{
    const auto rows = rowsOf(cells);
    std::vector<double> rowHeights;
    double blockHeight = static_cast<double>(rows.size() - 1) * gap;
    for (const IndexRange row : rows) {
        // All row heights are gathered before anything is placed, because the first row's top
        // depends on the height of the whole block.
        rowHeights.push_back(largestOf(actualSizes, row, heightOf));
        blockHeight += rowHeights.back();
    }

    std::vector<Point> origins(cells.size());
    double top = frame.y + centringOffset(frame.height, blockHeight);
    for (std::size_t rowIndex = 0; rowIndex < rows.size(); ++rowIndex) {
        const IndexRange row = rows[rowIndex];
        const double rowHeight = rowHeights[rowIndex];
        // Rows are centred one by one, so the single window of a {2, 1} plan ends up in the
        // middle.
        double left = frame.x + centringOffset(frame.width, lengthInLine(actualSizes, row, widthOf, gap));
        for (std::size_t index = row.first; index < row.end; ++index) {
            // A window lower than the tallest in its row is centred within the row's height.
            origins[index] = {left, top + centringOffset(rowHeight, actualSizes[index].height)};
            left += actualSizes[index].width + gap;
        }
        top += rowHeight + gap;
    }
    return origins;
}

} // namespace

std::vector<Rect> cells(Rect frame, int count, double gap, std::optional<double> outerMargin, LayoutPreset preset,
                        double mainRatio)
{
    // The negated comparisons also turn away a NaN width or height, which `<= 0` would let
    // through.
    if (count <= 0 || !(frame.width > 0) || !(frame.height > 0)) {
        return {};
    }
    const double margin = outerMargin.value_or(gap);
    const int presetCapacity = corvella::capacity(preset);
    // Windows beyond the capacity get no cell, so the result can be shorter than `count`.
    const int placed = count < presetCapacity ? count : presetCapacity;
    switch (preset) {
    case LayoutPreset::grid3x2:
        // Up to three windows stay in one row; four become {2, 2} and five {3, 2}.
        return rowGridCells(frame, splitIntoRows(placed, count < 4 ? 1 : 2), gap, margin);
    case LayoutPreset::grid2x2:
        // Two windows share one row, while three become {2, 1}.
        return rowGridCells(frame, splitIntoRows(placed, count < 3 ? 1 : 2), gap, margin);
    case LayoutPreset::adaptiveGrid:
        return rowGridCells(frame, adaptiveRowCounts(placed, frame), gap, margin);
    case LayoutPreset::mainAndStack:
        return mainAndStackCells(frame, placed, gap, margin, mainRatio);
    }
    // Reached only when `preset` holds a value outside the cases above.
    return {};
}

Rect zoomedFrame(Rect frame, double gap, std::optional<double> outerMargin)
{
    if (!(frame.width > 0) || !(frame.height > 0)) {
        return {};
    }
    // A third per side at most, so a huge margin still leaves about a third of the width and
    // height.
    return insetBy(frame, boundedBy(frame.width / 3, frame.height / 3, outerMargin.value_or(gap)));
}

std::vector<Point> repackOrigins(const std::vector<Rect>& cells,
                                 const std::vector<Size>& actualSizes,
                                 Rect frame,
                                 double gap,
                                 LayoutPreset preset)
{
    // Without one size per cell the windows cannot be matched to cells, so the cell origins stand;
    // no cells give an empty list.
    if (cells.size() != actualSizes.size() || cells.empty()) {
        return originsOf(cells);
    }
    for (std::size_t index = 0; index < cells.size(); ++index) {
        if (overshootsCell(cells[index], actualSizes[index])) {
            // A single window over the limit keeps all of them at their cell origins, since moving
            // only some would break the arrangement.
            return originsOf(cells);
        }
    }
    // Centred in the whole frame, whatever the cell's position, the gap or the preset.
    if (cells.size() == 1) {
        const Size only = actualSizes.front();
        return {{frame.x + centringOffset(frame.width, only.width),
                 frame.y + centringOffset(frame.height, only.height)}};
    }
    const double usedGap = clampedAtZero(gap);
    // This preset cannot go through repackRows: in landscape the main cell and the first stack
    // cell share a top, so rowsOf would join them in one row and split off the rest of the stack.
    if (preset == LayoutPreset::mainAndStack) {
        return repackMainAndStack(actualSizes, frame, usedGap);
    }
    return repackRows(cells, actualSizes, frame, usedGap);
}

} // namespace Grid

} // namespace corvella
