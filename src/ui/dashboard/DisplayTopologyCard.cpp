/*
 * Shows the attached displays twice, as a map and as a list of rows, and turns clicks on either
 * into the same pin callback. State flows one way: setInputs stores the values, then refreshes the
 * button, the map and the rows, and finally marks the active row. A click only runs a callback;
 * highlights and the button text change when setInputs is next called. A scheme change is passed
 * to each child, and the button's look is rebuilt from the stored inputs.
 */
#include "ui/dashboard/DisplayTopologyCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <variant>

#include "ui/BoxLayouts.h"
#include "ui/dashboard/DashboardCardParts.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/DashboardPainting.h"
#include "ui/dashboard/DisplayTopologyCanvas.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DisplayTopology.h"
#include "ui/design/PlainButton.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

constexpr double cardPadding = 10;
constexpr int cardSpacing = 7;
constexpr int headerSpacing = 8;
constexpr int rowSpacing = 4;

constexpr double rowHorizontalPadding = 7;
constexpr double rowVerticalPadding = 4;
constexpr double rowCornerRadius = 6;
constexpr double rowPartSpacing = 6;
constexpr double rowMinimumSpacer = 2;
constexpr double symbolPoints = 10;
constexpr TextStyle sizeStyle{9.5, FontWeight::regular, FontDesign::monospaced};

TextStyle nameStyle(bool isActive) { return {10.5, isActive ? FontWeight::semibold : FontWeight::medium}; }

const char* displaySymbol(const DisplayInfo& display) { return display.isBuiltIn ? "laptopcomputer" : "display"; }

} // namespace

DisplayTopologyRow::DisplayTopologyRow(DisplayInfo display, ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent)
    , display_(std::move(display))
    , scheme_(scheme)
{
    // Without a focus policy, neither a click nor Tab moves the keyboard focus to the row.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DisplayTopologyRow::setActive(bool isActive)
{
    // A repaint is enough here: sizeHint does not depend on the active state, so the layout need
    // not be told.
    if (isActive_ != isActive) {
        isActive_ = isActive;
        update();
    }
}

void DisplayTopologyRow::setColorScheme(ColorScheme scheme)
{
    scheme_ = scheme;
    update();
}

QSize DisplayTopologyRow::sizeHint() const
{
    // Measured with the semibold name of an active row whatever the state, so rows keep their size
    // when the active display changes.
    const double content = std::max({symbolPoints, DashboardPainting::lineHeight(nameStyle(true), *this),
                                     DashboardPainting::lineHeight(sizeStyle, *this)});
    // Symbol, name, spacer and size text are four parts with three gaps: 3 * 6 + 2 = 20 on top of
    // the measured widths, and the side padding adds another 14.
    const double width = DashboardPainting::symbolWidth(displaySymbol(display_), symbolPoints, *this) +
        DashboardPainting::textWidth(QString::fromStdString(display_.name), nameStyle(true), *this) +
        DashboardPainting::textWidth(DisplayTopology::sizeText(display_.frame), sizeStyle, *this) + 3 * rowPartSpacing +
        rowMinimumSpacer;
    // Rounded up so that a fraction is not cut off: a content height of 13.2 gives 13.2 + 8 =
    // 21.2, so 22.
    return {int(std::ceil(width + 2 * rowHorizontalPadding)), int(std::ceil(content + 2 * rowVerticalPadding))};
}

// A minimum width of zero lets a long display name give way instead of forcing the card wider.
QSize DisplayTopologyRow::minimumSizeHint() const { return {0, sizeHint().height()}; }

void DisplayTopologyRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    if (isActive_) {
        painter.fillPath(ContinuousCorners::roundedRect(frame, rowCornerRadius),
                         CorvellaPalette::selectionBlueFill(scheme_));
    }
    const QRectF inside = frame.adjusted(rowHorizontalPadding, 0, -rowHorizontalPadding, 0);
    const char* symbol = displaySymbol(display_);
    const double symbolWidth = DashboardPainting::symbolWidth(symbol, symbolPoints, *this);
    const QColor symbolColor = isActive_
        ? ColorSchemes::pick(scheme_, CorvellaPalette::brand(), CorvellaPalette::brandLight()).base
        : SystemColors::secondary(scheme_);
    SystemSymbols::draw(painter, symbol, QRectF(inside.left(), frame.top(), symbolWidth, frame.height()), symbolPoints,
                        symbolColor);

    // The size text is measured first and set against the right edge; the name then gets what is
    // left between it and the symbol.
    const QString size = DisplayTopology::sizeText(display_.frame);
    const double sizeWidth = DashboardPainting::textWidth(size, sizeStyle, *this);
    DashboardPainting::drawLine(painter, size, sizeStyle, SystemColors::secondary(scheme_),
                                QRectF(inside.right() - sizeWidth, frame.top(), sizeWidth, frame.height()));
    const double nameLeft = inside.left() + symbolWidth + rowPartSpacing;
    // Mirrors the gaps in sizeHint, so change both together. In a row 200 wide with a symbol of 12
    // and a size text of 60, the name runs from 7 + 12 + 6 = 25 to 193 - 60 - 14 = 119. In a very
    // narrow row the right edge can fall left of the left one, hence the clamp to zero width
    // below.
    const double nameRight = inside.right() - sizeWidth - rowPartSpacing - rowMinimumSpacer - rowPartSpacing;
    DashboardPainting::drawLine(painter, QString::fromStdString(display_.name), nameStyle(isActive_),
                                SystemColors::primary(scheme_),
                                QRectF(nameLeft, frame.top(), std::max(nameRight - nameLeft, 0.0), frame.height()));
}

// The parameter has been moved from by the time the children are built, so they take their
// callbacks from callbacks_. rowLayout_ has to exist before rows_, which is built on a reference
// to it; the member order in the class ensures both.
DisplayTopologyCard::DisplayTopologyCard(DisplayTopologyCallbacks callbacks, ColorScheme scheme, QWidget* parent)
    : BentoGlassCard(CorvellaPalette::brand().base, false, cardPadding, scheme, parent)
    , callbacks_(std::move(callbacks))
    , scheme_(scheme)
    , caption_(DashboardCardParts::caption(QStringLiteral("DISPLAYS"), scheme))
    , autoButton_(new PlainButton({}, {}, callbacks_.onChooseAuto))
    , canvas_(new DisplayTopologyCanvas([onChoosePinned = callbacks_.onChoosePinned](
                                            const DisplayInfo& display) { onChoosePinned(display.uuid, display.name); },
                                        scheme))
    , rowLayout_(new QVBoxLayout)
    , rows_(*rowLayout_)
{
    auto* header = new QHBoxLayout;
    header->setSpacing(headerSpacing);
    header->addWidget(caption_, 0, Qt::AlignVCenter);
    header->addStretch(1);
    header->addWidget(autoButton_, 0, Qt::AlignVCenter);
    rowLayout_->setSpacing(rowSpacing);

    auto* content = new QWidget;
    QVBoxLayout* column = BoxLayouts::column(cardSpacing, content);
    column->addLayout(header);
    column->addWidget(canvas_);
    column->addLayout(rowLayout_);
    setContent(content);
    // Gives the button its text and look from the default inputs, before setInputs is first
    // called.
    applyAutoButton();
}

void DisplayTopologyCard::setInputs(const DisplayTopologyInputs& inputs)
{
    // Kept because applyAutoButton reads the preference again when the colour scheme changes.
    inputs_ = inputs;
    applyAutoButton();
    canvas_->setDisplays(inputs.displays, inputs.activeDisplay);
    // With std::identity the whole DisplayInfo is the key, not just its uuid. A row has no setter
    // for its display, so a changed name or frame cannot be shown by the old row.
    rows_.sync(inputs.displays, std::identity{}, [this](const DisplayInfo& display) {
        auto* row = new DisplayTopologyRow(display, scheme_);
        // The display is captured by value, since the reference passed in need not outlive the
        // sync while the row's click handler does.
        connect(row, &QAbstractButton::clicked, this,
                [this, display] { callbacks_.onChoosePinned(display.uuid, display.name); });
        return row;
    });
    // Runs after the sync and over all rows: new ones start inactive, and ones that stayed may
    // have gained or lost the active display.
    for (DisplayTopologyRow* row : rows_.rows()) {
        row->setActive(DisplayTopology::isActive(row->display(), inputs.activeDisplay));
    }
}

void DisplayTopologyCard::applyAutoButton()
{
    const bool automatic = std::holds_alternative<DisplayPreference::Automatic>(inputs_.preference.choice);
    autoButton_->setText(automatic ? QStringLiteral("Auto (Ext)") : QStringLiteral("Use Auto"));
    autoButton_->setLook(DashboardCardParts::textButtonLook(
        automatic ? CorvellaPalette::accentTextBlue(scheme_) : SystemColors::secondary(scheme_), *this));
}

void DisplayTopologyCard::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    // Set before applyAutoButton runs at the end, because that picks its colours from scheme_.
    scheme_ = scheme;
    BentoGlassCard::setColorScheme(scheme);
    caption_->setColorScheme(scheme);
    canvas_->setColorScheme(scheme);
    for (DisplayTopologyRow* row : rows_.rows()) {
        row->setColorScheme(scheme);
    }
    applyAutoButton();
}

} // namespace corvella
