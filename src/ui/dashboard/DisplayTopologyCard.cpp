/*
 * Puts together the card with the automatic button, the map and the list of displays, and feeds
 * all three from one set of inputs. Clicks on the map and on a row both end in onChoosePinned with
 * the display's uuid and name. The card does not record the choice itself; it shows it once
 * setInputs delivers the new preference.
 */
#include "ui/dashboard/DisplayTopologyCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <variant>

#include "ui/BoxLayouts.h"
#include "ui/dashboard/DashboardCardParts.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/DisplayTopologyCanvas.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DisplayTopology.h"
#include "ui/design/PlainButton.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr double cardPadding = 10;
constexpr int cardSpacing = 7;
constexpr int headerSpacing = 8;
constexpr int rowSpacing = 4;

} // namespace

// The order of the members matters: callbacks_ takes over the parameter, so the button and the
// canvas read from callbacks_, and rows_ needs rowLayout_ to exist.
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
    // The button was made without text or look and gets both here, before any inputs arrive.
    applyAutoButton();
}

void DisplayTopologyCard::setInputs(const DisplayTopologyInputs& inputs)
{
    // Stored first, because applyAutoButton reads the preference from inputs_.
    inputs_ = inputs;
    applyAutoButton();
    canvas_->setDisplays(inputs.displays, inputs.activeDisplay);
    // The whole display serves as the key, and each new row is made in the current scheme with its
    // click bound to a copy of its display.
    rows_.sync(inputs.displays, std::identity{}, [this](const DisplayInfo& display) {
        auto* row = new DisplayTopologyRow(display, scheme_);
        connect(row, &QAbstractButton::clicked, this,
                [this, display] { callbacks_.onChoosePinned(display.uuid, display.name); });
        return row;
    });
    // Which display is active can change while the list stays the same, so the mark is set on all
    // rows after the sync and not only on new ones.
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
    // Set before the rest, since applyAutoButton and rows created later read it.
    scheme_ = scheme;
    // The qualified name is required: a plain call would enter this method again and return at the
    // check above, leaving the card's base in the old scheme.
    BentoGlassCard::setColorScheme(scheme);
    caption_->setColorScheme(scheme);
    canvas_->setColorScheme(scheme);
    for (DisplayTopologyRow* row : rows_.rows()) {
        row->setColorScheme(scheme);
    }
    applyAutoButton();
}

} // namespace corvella
