/*
 * Turns hot key bindings and conflicts into rows, and paints them in a single widget below a
 * caption and a button. setInputs() builds the rows with rows() and passes them to List, which
 * ignores them if nothing changed. The card keeps no copy of the inputs. A scheme change is passed
 * on to the parts one by one, since the caption, the button's look and the list hold their own
 * colours or scheme.
 */
#include "ui/dashboard/ShortcutsSummaryCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "ui/BoxLayouts.h"
#include "ui/PlatformText.h"
#include "ui/dashboard/DashboardCardParts.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/KeycapBadge.h"
#include "ui/design/PlainButton.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

constexpr double cardPadding = 10;
constexpr int cardSpacing = 6;
constexpr double rowSpacing = 4.5;
constexpr double partSpacing = 8;
constexpr TextStyle labelStyle{10.5, FontWeight::medium};
constexpr double warningPoints = 9.5;
constexpr const char* warningSymbol = "exclamationmark.triangle.fill";

struct ListedAction {
    HotKeyAction action;
    const char* label;
};

// The order here is the order on the card. The size is written out: a new entry needs it raised,
// and a size larger than the list would leave an entry with a null label.
constexpr std::array<ListedAction, 4> listedActions{{
    {HotKeyAction::tile, "Tile"},
    {HotKeyAction::zoom, "Zoom"},
    {HotKeyAction::promote, "Slot 1"},
    {HotKeyAction::rotate, "Rotate"},
}};

} // namespace

// The rows, painted: the label on the left, the key cap on the right edge
// and the warning before it, so the caps stay aligned with or without one.
class ShortcutsSummaryCard::List : public QWidget {
public:
    explicit List(ColorScheme scheme)
        : scheme_(scheme)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setRows(std::vector<Row> rows)
    {
        if (rows_ != rows) {
            rows_ = std::move(rows);
            // The number of rows decides the height hint, so the layout has to ask for it again;
            // update() alone would repaint at the old height.
            updateGeometry();
            update();
        }
    }

    void setColorScheme(ColorScheme scheme)
    {
        scheme_ = scheme;
        update();
    }

    QSize sizeHint() const override
    {
        // Counted in double, so that no rows give -1 gaps, which max() turns into 0, where an
        // unsigned count would wrap. Four rows of 18 take 72 + 3 * 4.5 = 85.5, rounded up to 86.
        // The zero width leaves the width to the layout.
        const double count = double(rows_.size());
        const double height = count * rowHeight() + std::max(count - 1, 0.0) * rowSpacing;
        return {0, int(std::ceil(height))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        double top = 0;
        for (const Row& row : rows_) {
            paintRow(painter, row, QRectF(0, top, width(), rowHeight()));
            top += rowHeight() + rowSpacing;
        }
    }

private:
    double rowHeight() const
    {
        // An empty key cap stands in for the height of them all, so rows are equally high whatever
        // their keys.
        return std::max(DashboardPainting::lineHeight(labelStyle, *this), KeycapBadge::size(QString(), *this).height());
    }

    void paintRow(QPainter& painter, const Row& row, const QRectF& frame) const
    {
        // Laid out from the right edge inwards. In a row 200 wide with a cap of 40, the cap starts
        // at 160 and `trailing` is 152. A warning 10 wide then covers 142 to 152 and moves
        // `trailing` to 134, which is the width left for the label.
        const QSizeF cap = KeycapBadge::size(row.keycap, *this);
        const QRectF capFrame(frame.right() - cap.width(), frame.center().y() - cap.height() / 2, cap.width(),
                              cap.height());
        KeycapBadge::paint(painter, capFrame, row.keycap, false, scheme_);
        double trailing = capFrame.left() - partSpacing;
        if (row.isRefused) {
            const double width = DashboardPainting::symbolWidth(warningSymbol, warningPoints, *this);
            SystemSymbols::draw(painter, warningSymbol, QRectF(trailing - width, frame.top(), width, frame.height()),
                                warningPoints, SystemColors::orange(scheme_));
            trailing -= width + partSpacing;
        }
        DashboardPainting::drawLine(painter, row.label, labelStyle, SystemColors::secondary(scheme_),
                                    QRectF(frame.left(), frame.top(), trailing - frame.left(), frame.height()));
    }

    ColorScheme scheme_;
    std::vector<Row> rows_;
};

std::vector<ShortcutsSummaryCard::Row> ShortcutsSummaryCard::rows(const ShortcutsSummaryInputs& inputs)
{
    std::vector<Row> rows;
    for (const ListedAction& listed : listedActions) {
        // An action without a binding still gets its row, so the card keeps its height when keys
        // are bound or cleared.
        const auto binding = inputs.shortcuts.find(listed.action);
        rows.push_back({
            .action = listed.action,
            .label = QString::fromUtf8(listed.label),
            .keycap = binding == inputs.shortcuts.end() ? QStringLiteral("—")
                                                        : PlatformText::keyLabel(binding->second),
            .isRefused = inputs.conflicts.contains(listed.action),
        });
    }
    return rows;
}

PlainButton::Look ShortcutsSummaryCard::customizeButtonLook(ColorScheme scheme) const
{
    return DashboardCardParts::textButtonLook(CorvellaPalette::accentTextBlue(scheme), *this);
}

ShortcutsSummaryCard::ShortcutsSummaryCard(ShortcutsSummaryCallbacks callbacks, ColorScheme scheme, QWidget* parent)
    : BentoGlassCard(CorvellaPalette::brand().deep, false, cardPadding, scheme, parent)
    , caption_(DashboardCardParts::caption(QStringLiteral("SHORTCUTS"), scheme))
    , customizeButton_(
          new PlainButton(QStringLiteral("Customize…"), {}, std::move(callbacks.onOpenShortcutsSettings)))
    , list_(new List(scheme))
{
    // The look is computed with the card itself as an argument, so it is set here, once the base
    // class is built; the button starts with a default one.
    customizeButton_->setLook(customizeButtonLook(scheme));
    auto* content = new QWidget;
    QVBoxLayout* column = BoxLayouts::column(cardSpacing, content);
    auto* header = new QHBoxLayout;
    header->setSpacing(int(partSpacing));
    header->addWidget(caption_, 0, Qt::AlignVCenter);
    header->addStretch(1);
    header->addWidget(customizeButton_, 0, Qt::AlignVCenter);
    // The caption, button and list are created without a parent and get one through the layouts
    // they are added to.
    column->addLayout(header);
    column->addWidget(list_);
    setContent(content);
}

// Defined here because List is a complete type in this file alone, and the conversion to QWidget
// needs to see its base class.
QWidget& ShortcutsSummaryCard::list() const { return *list_; }

// Before the first call the list is empty and its height hint is 0.
void ShortcutsSummaryCard::setInputs(const ShortcutsSummaryInputs& inputs) { list_->setRows(rows(inputs)); }

void ShortcutsSummaryCard::setColorScheme(ColorScheme scheme)
{
    BentoGlassCard::setColorScheme(scheme);
    caption_->setColorScheme(scheme);
    // A look holds finished colours rather than a scheme, so it has to be built anew.
    customizeButton_->setLook(customizeButtonLook(scheme));
    list_->setColorScheme(scheme);
}

} // namespace corvella
