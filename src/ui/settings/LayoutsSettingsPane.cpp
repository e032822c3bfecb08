/*
 * Builds three cards of controls and keeps them in step with the store in a loop. A user's change
 * goes to the store's delegate, the store's changed signal runs refresh(), and refresh() writes
 * the store's values back into the controls, so the store and not the widget decides what is
 * shown. The preset cards add a transition: selectPreset() marks a change as coming from a tap,
 * showPreset() then animates it, and applyPresetHighlight() spreads the animation's value over the
 * buttons. The cards must exist before the first refresh(), which uses their controls without null
 * checks.
 */
#include "ui/settings/LayoutsSettingsPane.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>


#include "platform/PlatformWords.h"
#include "state/CorvellaStore.h"
#include "ui/BoxLayouts.h"
#include "ui/design/BentoGlassCard.h"
#include "ui/design/CorvellaHairline.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SpringAnimation.h"
#include "ui/design/SystemColors.h"
#include "ui/settings/SettingsLayout.h"
#include "ui/settings/SettingsPaneHeader.h"
#include "ui/settings/SettingsSlider.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/SettingsToggleRow.h"

namespace corvella {

namespace {

// The sliders report an index, and value() of the same constant turns it into the setting. A
// slider and its handler must therefore use the same steps, or the value sent would not match the
// position shown.
constexpr SliderSteps gapSteps{0, 12, 2, 1};
constexpr SliderSteps marginSteps{0, 16, 2, 1};
constexpr SliderSteps ratioSteps{8, 15, 1, 20};

QString pointsText(double points) { return QString::number(roundedSelection(points)) + QStringLiteral(" pt"); }
// The store keeps the ratio as a fraction, so 0.6 becomes 60 and reads "60%".
QString percentText(double ratio) { return QString::number(roundedSelection(ratio * 100)) + QStringLiteral("%"); }

// Monospaced digits keep their width, so the text does not jitter while a slider moves.
LabelStyle valueStyle(QColor color) { return {{11, FontWeight::semibold, FontDesign::monospaced}, color}; }

// A title on the left and a value text on the right.
QHBoxLayout* titleAndValue(QLabel* title, QLabel* value)
{
    QHBoxLayout* row = BoxLayouts::row(-1);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(value);
    return row;
}

} // namespace

LayoutsSettingsPane::LayoutsSettingsPane(CorvellaStore& store, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , scheme_(scheme)
    , presetAnimation_(new SpringAnimation(Spring::tap(), this))
{
    QVBoxLayout* layout = BoxLayouts::column(14, this);
    layout->addWidget(new SettingsPaneHeader(
        QStringLiteral("Layouts & Spacing"),
        QStringLiteral("Configure grid presets, inner gutters, outer margins, and live tiling behavior."), scheme));
    layout->addWidget(makePresetCard());
    layout->addWidget(makeSpacingCard());
    layout->addWidget(makeBehaviourCard());

    // The spring delivers the progress of the change from the previous preset to the shown one,
    // not the highlight of one particular card.
    connect(presetAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyPresetHighlight(value.toDouble()); });
    // Every control is cheap to show again, so any change shows them all.
    connect(&store_, &CorvellaStore::changed, this, [this] { refresh(); });
    // The controls were built with empty texts and switches off; this fills in the store's values.
    // No preset has been shown yet, so the active card appears highlighted without an animation.
    refresh();
}

QWidget* LayoutsSettingsPane::makePresetCard()
{
    auto* content = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(9, content);
    layout->addWidget(SettingsText::sectionLabel(QStringLiteral("ACTIVE LAYOUT PRESET"), scheme_));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (std::size_t index = 0; index < allLayoutPresets.size(); ++index) {
        const LayoutPreset preset = allLayoutPresets[index];
        auto* button = new LayoutPresetButton(preset, scheme_);
        // The preset is captured by value because the loop variable is gone by the time of a
        // click.
        connect(button, &QAbstractButton::clicked, this, [this, preset] { selectPreset(preset); });
        presetButtons_.push_back(button);
        // Fills two columns row by row: index 3 lands in row 1, column 1.
        grid->addWidget(button, int(index / 2), int(index % 2));
    }
    layout->addLayout(grid);
    return SettingsLayout::card(CorvellaPalette::brand().base, scheme_, content);
}

QWidget* LayoutsSettingsPane::makeSpacingCard()
{
    auto* content = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(11, content);
    layout->addWidget(SettingsText::sectionLabel(QStringLiteral("GAPS & PROPORTIONS"), scheme_));
    layout->addWidget(makeGapBlock());
    layout->addWidget(new CorvellaHairline(scheme_));
    layout->addWidget(makeMarginBlock());
    layout->addWidget(new CorvellaHairline(scheme_));
    layout->addWidget(makeRatioBlock());
    return SettingsLayout::card(CorvellaPalette::brand().deep, scheme_, content);
}

QWidget* LayoutsSettingsPane::makeGapBlock()
{
    auto* block = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(5, block);
    gapText_ = PlainLabel::make({}, valueStyle(CorvellaPalette::accentTextBlue(scheme_)));
    layout->addLayout(titleAndValue(
        PlainLabel::make(QStringLiteral("Inner Pane Gap"), SettingsText::settingTitle(scheme_)), gapText_));
    gapSlider_ = new SettingsSlider(gapSteps, scheme_);
    connect(gapSlider_, &QSlider::valueChanged, this, [this](int index) {
        if (CorvellaActionDelegate* delegate = store_.delegate()) {
            delegate->triggerSelectGap(gapSteps.value(index));
        }
        // Shows the store's gap again after the report, so the slider does not stay on a value
        // that was not taken, for example when there is no delegate.
        gapSlider_->showValue(store_.gapSize());
    });
    layout->addWidget(gapSlider_);
    return block;
}

QWidget* LayoutsSettingsPane::makeMarginBlock()
{
    auto* block = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(6, block);

    QVBoxLayout* texts = BoxLayouts::column(1);
    texts->addWidget(PlainLabel::make(QStringLiteral("Outer Display Margin"), SettingsText::settingTitle(scheme_)));
    texts->addWidget(PlainLabel::make(QStringLiteral("Space between screen edges and outer terminal panes"),
                                         SettingsText::settingDetail(scheme_)));
    marginLinkPicker_ = new GlassSegmentedPicker<bool>(
        store_.outerMarginLinked(), {{true, QStringLiteral("Match Gap")}, {false, QStringLiteral("Custom")}},
        [this](const bool& linked) {
            // This only reports the choice. The margin row appears or disappears in refresh(),
            // once the store signals the change.
            if (CorvellaActionDelegate* delegate = store_.delegate()) {
                delegate->triggerSetOuterMarginLinked(linked);
            }
        },
        scheme_);
    marginLinkPicker_->setFixedWidth(146);
    QHBoxLayout* header = BoxLayouts::row(-1);
    header->addLayout(texts, 1);
    header->addWidget(marginLinkPicker_, 0, Qt::AlignVCenter);
    layout->addLayout(header);

    // The slider and its value share a widget of their own so that refresh() can hide both with
    // one call.
    marginRow_ = new QWidget;
    QHBoxLayout* row = BoxLayouts::row(10, marginRow_);
    marginSlider_ = new SettingsSlider(marginSteps, scheme_);
    connect(marginSlider_, &QSlider::valueChanged, this, [this](int index) {
        if (CorvellaActionDelegate* delegate = store_.delegate()) {
            delegate->triggerSetOuterMargin(marginSteps.value(index));
        }
        marginSlider_->showValue(store_.outerMargin());
    });
    marginText_ = PlainLabel::make({}, valueStyle(SystemColors::primary(scheme_)));
    // The fixed width keeps the slider's length the same whether the text reads "8 pt" or "16 pt".
    marginText_->setFixedWidth(40);
    marginText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(marginSlider_, 1);
    row->addWidget(marginText_);
    layout->addWidget(marginRow_);
    return block;
}

QWidget* LayoutsSettingsPane::makeRatioBlock()
{
    auto* block = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(5, block);
    ratioText_ = PlainLabel::make({}, valueStyle(CorvellaPalette::accentTextBlue(scheme_)));
    layout->addLayout(titleAndValue(
        PlainLabel::make(QStringLiteral("Main + Stack Primary Width"), SettingsText::settingTitle(scheme_)),
        ratioText_));
    ratioSlider_ = new SettingsSlider(ratioSteps, scheme_);
    connect(ratioSlider_, &QSlider::valueChanged, this, [this](int index) {
        if (CorvellaActionDelegate* delegate = store_.delegate()) {
            // Sends the ratio as a fraction, the same unit that mainRatio() returns; only the
            // label turns it into a percentage.
            delegate->triggerSetMainRatio(ratioSteps.value(index));
        }
        ratioSlider_->showValue(store_.mainRatio());
    });
    layout->addWidget(ratioSlider_);
    return block;
}

QWidget* LayoutsSettingsPane::makeBehaviourCard()
{
    // A switch's texts and the call that flips its setting. The delegate is passed in at click
    // time, so none has to exist when the card is built.
    struct Toggle {
        const char* title;
        const char* subtitle;
        std::function<void(CorvellaActionDelegate&, const CorvellaStore&)> send;
    };
    // The order is fixed: refresh() addresses the rows by index, 0 to 3, so adding or moving an
    // entry here needs the same change there. Each call sends the opposite of the store's current
    // value and does not read the switch: with automatic retiling on, a click sends false.
    const Toggle toggles[] = {
        {"Automatically Retile", platformWord(PlatformWord::automaticRetileSubtitle),
         [](CorvellaActionDelegate& delegate, const CorvellaStore& store) {
             delegate.triggerSetAutomatic(!store.isAutomatic());
         }},
        {"Bring to Front on Manual Tile", "Activate and raise terminal windows when triggering Tile Now",
         [](CorvellaActionDelegate& delegate, const CorvellaStore& store) {
             delegate.triggerSetRaiseOnManualTile(!store.raiseOnManualTile());
         }},
        {"Spatial HUD Toast", "Show a subtle floating confirmation pill when shortcuts run",
         [](CorvellaActionDelegate& delegate, const CorvellaStore& store) {
             delegate.triggerSetShowHUDFeedback(!store.showHUDFeedback());
         }},
        {"Flash Slot Badges on Reorder", "Briefly highlight slot numbers 1–6 during rotate, promote, and swap",
         [](CorvellaActionDelegate& delegate, const CorvellaStore& store) {
             delegate.triggerSetShowSlotFlash(!store.showSlotFlash());
         }},
    };

    auto* content = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(10, content);
    layout->addWidget(SettingsText::sectionLabel(QStringLiteral("BEHAVIOR & FEEDBACK"), scheme_));
    for (const Toggle& toggle : toggles) {
        // The list is empty only before the first row, so the lines fall between rows: four rows
        // get three.
        if (!toggleRows_.empty()) {
            layout->addWidget(new CorvellaHairline(scheme_));
        }
        // The texts are decoded as UTF-8 because one subtitle contains an en dash. The callback
        // holds its own copy of `send`, since the array of toggles ends with this method while the
        // row lives on.
        auto* row = new SettingsToggleRow(
            QString::fromUtf8(toggle.title), QString::fromUtf8(toggle.subtitle), false,
            [this, send = toggle.send] {
                if (CorvellaActionDelegate* delegate = store_.delegate()) {
                    send(*delegate, store_);
                }
            },
            scheme_);
        toggleRows_.push_back(row);
        layout->addWidget(row);
    }
    return SettingsLayout::card(CorvellaPalette::emerald().base, scheme_, content);
}

// Reports a tapped preset without touching the cards; they change when the store's signal reaches
// showPreset(). The flag covers just the delegate call, so a preset that the store takes after the
// call returns is shown without the spring. Tapping the preset already shown starts no animation
// either, because showPreset() returns early.
void LayoutsSettingsPane::selectPreset(LayoutPreset preset)
{
    CorvellaActionDelegate* delegate = store_.delegate();
    if (delegate == nullptr) {
        return;
    }
    // The preset the store takes during the call moves with the spring.
    isReportingPresetTap_ = true;
    delegate->triggerSelectPreset(preset);
    isReportingPresetTap_ = false;
}

// Copies the store's state into the controls and sends nothing to the delegate. It runs on any
// store change, so it has to be harmless to repeat while nothing has changed.
void LayoutsSettingsPane::refresh()
{
    showPreset(store_.layoutPreset());
    gapSlider_->showValue(store_.gapSize());
    gapText_->setText(pointsText(store_.gapSize()));
    const bool linked = store_.outerMarginLinked();
    marginLinkPicker_->setSelection(linked);
    marginRow_->setVisible(!linked);
    // The margin is updated even while its row is hidden, so the row is already right when it
    // appears.
    marginSlider_->showValue(store_.outerMargin());
    marginText_->setText(pointsText(store_.outerMargin()));
    ratioSlider_->showValue(store_.mainRatio());
    ratioText_->setText(percentText(store_.mainRatio()));
    // These indices follow the order of the toggles in makeBehaviourCard().
    toggleRows_[0]->setOn(store_.isAutomatic());
    toggleRows_[1]->setOn(store_.raiseOnManualTile());
    toggleRows_[2]->setOn(store_.showHUDFeedback());
    toggleRows_[3]->setOn(store_.showSlotFlash());
}

void LayoutsSettingsPane::showPreset(LayoutPreset preset)
{
    // Unrelated store changes also lead here. Without this return, a gap change during the spring
    // would take the branch below that stops it, and the fade would jump to its end. On the first
    // call shownPreset_ is empty and equals no preset, so the call goes on.
    if (shownPreset_ == preset) {
        return;
    }
    // Both presets must be set before the animation or the direct call below, because
    // applyPresetHighlight() reads them to pick the cards.
    previousPreset_ = shownPreset_;
    shownPreset_ = preset;
    for (LayoutPresetButton* button : presetButtons_) {
        button->setSelected(button->preset() == preset);
    }
    if (isReportingPresetTap_) {
        presetAnimation_->run(0.0, 1.0);
    } else {
        // A spring still running from an earlier tap would go on delivering values and overwrite
        // the final state set next.
        presetAnimation_->stop();
        applyPresetHighlight(1);
    }
}

// Crossfades two cards and clears the rest: at 0.3 the shown preset gets 0.3 and the previous one
// 0.7. A value past 1, say 1.04, gives the previous card -0.04, which the button limits when
// painting. If a new preset is chosen during a fade, the card from two choices ago drops straight
// to 0. While previousPreset_ is empty it matches no card.
void LayoutsSettingsPane::applyPresetHighlight(double transition)
{
    for (LayoutPresetButton* button : presetButtons_) {
        if (button->preset() == shownPreset_) {
            button->setHighlight(transition);
        } else if (button->preset() == previousPreset_) {
            button->setHighlight(1 - transition);
        } else {
            button->setHighlight(0);
        }
    }
}

QString LayoutsSettingsPane::gapText() const { return gapText_->text(); }
QString LayoutsSettingsPane::marginText() const { return marginText_->text(); }
QString LayoutsSettingsPane::ratioText() const { return ratioText_->text(); }
// Asks whether the row itself was hidden. isVisible() would also be false whenever the pane or its
// window is not on screen.
bool LayoutsSettingsPane::showsMarginSlider() const { return !marginRow_->isHidden(); }

} // namespace corvella
