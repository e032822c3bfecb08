/*
 * Builds the drawer's widgets once and from then on only pushes values into them. buildRows()
 * creates the controls and hands each its callback; applyValues() brings them in line with values_
 * and is the common last step of construction, of a change of values and of a change of scheme. A
 * choice made by the user goes out through a callback and leaves values_ as it was. The drawer's
 * own state moves on when setValues() brings the result back.
 */
#include "ui/dashboard/StudioDrawerView.h"

#include <QBoxLayout>
#include <QPainter>

#include <utility>

#include "ui/BoxLayouts.h"
#include "ui/PlatformText.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/NumberOptions.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/GlassSwitch.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr int horizontalPadding = 14;
constexpr int verticalPadding = 10;
constexpr int rowSpacing = 10;
constexpr int raiseColumnWidth = 104;
constexpr int outerEdgeColumnWidth = 112;
constexpr int edgeGroupWidth = 148;

constexpr TextStyle sectionCaptionStyle{9.5, FontWeight::bold, FontDesign::standard, 0.8};
constexpr TextStyle captionStyle{10, FontWeight::medium};

std::vector<SegmentedOption<MenuBarIconStyle>> menuBarOptions()
{
    return {{MenuBarIconStyle::liveGrid, QStringLiteral("Grid")},
            {MenuBarIconStyle::statusDot, QStringLiteral("Dot")},
            {MenuBarIconStyle::minimal, QStringLiteral("Icon")}};
}

} // namespace

StudioDrawerView::StudioDrawerView(Values values, Callbacks callbacks, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , values_(std::move(values))
    , scheme_(scheme)
{
    // The order matters: applyValues() dereferences the controls that buildRows() creates.
    // buildRows() in turn reads values_ and scheme_, which the initialisers above have already
    // set.
    buildRows(std::move(callbacks));
    applyValues();
}

QWidget* StudioDrawerView::captioned(const QString& caption, QWidget* control, bool stacked)
{
    // Made without a parent. When the row holding the group joins the layout installed on the
    // drawer, Qt reparents the group to the drawer, which then owns it; the control passes to the
    // group in the same way through its layout.
    auto* group = new QWidget;
    auto* layout = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(stacked ? 4 : 6);
    auto* label = new DashboardLabel(caption, captionStyle, TextTone::secondary, scheme_);
    // Kept so that setColorScheme() can reach the label; the pointers in labels_ do not own it.
    labels_.push_back(label);
    // A stacked caption fills the column's width, while one beside its control is centred on it
    // vertically. The control's stretch of 1 gives it the spare room.
    layout->addWidget(label, 0, stacked ? Qt::Alignment() : Qt::AlignVCenter);
    layout->addWidget(control, 1);
    return group;
}

// Takes the callbacks by value and moves each member into one control, so the drawer keeps no copy
// of them. It must run only once, since a second run would install a second layout and register
// the labels again.
void StudioDrawerView::buildRows(Callbacks callbacks)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    rows->setSpacing(rowSpacing);

    auto* sectionCaption =
        new DashboardLabel(QStringLiteral("STUDIO CONTROLS"), sectionCaptionStyle, TextTone::secondary, scheme_);
    labels_.push_back(sectionCaption);
    // Starts without text or look, which applyValues() fills in once there is an active display.
    // The lambda reads values_ at the click and not at build time, so it asks for the opposite of
    // the latest value.
    profileButton_ = new PlainButton({}, {}, [this, onToggle = std::move(callbacks.onTogglePerDisplayProfile)] {
        onToggle(!values_.activeDisplayHasCustomProfile);
    });
    auto* captionRow = new QHBoxLayout;
    captionRow->setSpacing(8);
    captionRow->addWidget(sectionCaption, 0, Qt::AlignVCenter);
    captionRow->addStretch(1);
    captionRow->addWidget(profileButton_, 0, Qt::AlignVCenter);
    rows->addLayout(captionRow);

    menuBarPicker_ = new GlassSegmentedPicker<MenuBarIconStyle>(values_.menuBarStyle, menuBarOptions(),
                                                                std::move(callbacks.onSelectMenuBarStyle), scheme_);
    raisePicker_ = new GlassSegmentedPicker<bool>(
        values_.raiseOnManualTile, {{true, QStringLiteral("Front")}, {false, QStringLiteral("Quiet")}},
        std::move(callbacks.onSetRaiseOnManualTile), scheme_);
    outerEdgePicker_ = new GlassSegmentedPicker<bool>(
        values_.outerMarginLinked, {{true, QStringLiteral("Sync")}, {false, QStringLiteral("Custom")}},
        std::move(callbacks.onSetOuterMarginLinked), scheme_);
    QWidget* raiseColumn = captioned(QStringLiteral("Raise on Tile"), raisePicker_, true);
    raiseColumn->setFixedWidth(raiseColumnWidth);
    QWidget* outerEdgeColumn = captioned(QStringLiteral("Outer Edge"), outerEdgePicker_, true);
    outerEdgeColumn->setFixedWidth(outerEdgeColumnWidth);
    auto* pickerRow = new QHBoxLayout;
    pickerRow->setSpacing(10);
    // Only this column stretches; the two beside it have fixed widths, so extra drawer width goes
    // to the icon style picker.
    pickerRow->addWidget(captioned(PlatformText::word(PlatformWord::iconStyleCaption), menuBarPicker_, true), 1);
    pickerRow->addWidget(raiseColumn);
    pickerRow->addWidget(outerEdgeColumn);
    rows->addLayout(pickerRow);

    // The picker counts in whole percent while values_ holds a fraction, so the value is converted
    // both ways: choosing 62 calls onSetMainRatio with 0.62.
    mainSplitPicker_ = new GlassSegmentedPicker<std::int64_t>(
        roundedSelection(values_.mainRatio * 100), numberOptions({50, 55, 62, 70}, QStringLiteral("%")),
        [onSet = std::move(callbacks.onSetMainRatio)](std::int64_t percent) { onSet(double(percent) / 100); }, scheme_);
    // Margins need no scaling, only a change of type: choosing 16 sends 16.0.
    edgePicker_ = new GlassSegmentedPicker<std::int64_t>(
        roundedSelection(values_.outerMargin), numberOptions({0, 8, 16, 24}, QString()),
        [onSet = std::move(callbacks.onSetOuterMargin)](std::int64_t margin) { onSet(double(margin)); }, scheme_);
    edgeGroup_ = captioned(QStringLiteral("Edge"), edgePicker_, false);
    edgeGroup_->setFixedWidth(edgeGroupWidth);

    const QColor active = CorvellaPalette::switchActive();
    // The request is the opposite of values_, not of what the switch shows: with true stored, a
    // click sends false. Until setValues() stores the answer, a second click sends false again.
    hudSwitch_ = new GlassSwitch(values_.showHUDFeedback, active,
                                 [this, onSet = std::move(callbacks.onSetHUDFeedback)] {
                                     onSet(!values_.showHUDFeedback);
                                 },
                                 scheme_);
    badgesSwitch_ = new GlassSwitch(values_.showSlotFlash, active,
                                    [this, onSet = std::move(callbacks.onSetSlotFlash)] {
                                        onSet(!values_.showSlotFlash);
                                    },
                                    scheme_);
    feedbackGroup_ = new QWidget;
    QHBoxLayout* feedback = BoxLayouts::row(8, feedbackGroup_);
    // The braced list needs one common type, and both entries deduce to a pair of QString and
    // GlassSwitch pointer.
    for (const auto& [caption, control] : {std::pair{QStringLiteral("HUD"), hudSwitch_},
                                           std::pair{QStringLiteral("Badges"), badgesSwitch_}}) {
        auto* label = new DashboardLabel(caption, captionStyle, TextTone::secondary, scheme_);
        labels_.push_back(label);
        feedback->addWidget(label, 0, Qt::AlignVCenter);
        feedback->addWidget(control, 0, Qt::AlignVCenter);
    }

    auto* splitRow = new QHBoxLayout;
    splitRow->setSpacing(12);
    splitRow->addWidget(captioned(QStringLiteral("Main Split"), mainSplitPicker_, false), 1);
    // Both groups are in the row, but applyValues() shows one at a time, and a hidden widget takes
    // no room in a Qt layout.
    splitRow->addWidget(edgeGroup_);
    splitRow->addWidget(feedbackGroup_);
    rows->addLayout(splitRow);
}

void StudioDrawerView::setValues(const Values& values)
{
    // The defaulted comparison covers every field, so passing the same values again does not touch
    // the controls.
    if (values_ != values) {
        values_ = values;
        applyValues();
    }
}

void StudioDrawerView::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    scheme_ = scheme;
    for (DashboardLabel* label : labels_) {
        label->setColorScheme(scheme);
    }
    menuBarPicker_->setColorScheme(scheme);
    raisePicker_->setColorScheme(scheme);
    outerEdgePicker_->setColorScheme(scheme);
    mainSplitPicker_->setColorScheme(scheme);
    edgePicker_->setColorScheme(scheme);
    hudSwitch_->setColorScheme(scheme);
    badgesSwitch_->setColorScheme(scheme);
    // Needed for the profile button, which is not recoloured above: its look carries colours that
    // profileButtonLook() picks for the scheme.
    applyValues();
    update();
}

QString StudioDrawerView::profileButtonText(bool hasCustomProfile, const std::string& displayName)
{
    // The display name appears only for a custom profile: true with "Left" gives "Custom on Left".
    return hasCustomProfile ? QStringLiteral("Custom on ") + QString::fromStdString(displayName)
                            : QStringLiteral("Save per-display profile");
}

PlainButton::Look StudioDrawerView::profileButtonLook(bool hasCustomProfile, ColorScheme scheme)
{
    PlainButton::Look look;
    look.symbol = hasCustomProfile ? "pin.fill" : "pin";
    look.symbolPoints = 9;
    look.textStyle = {10, FontWeight::medium};
    look.spacing = 4;
    look.foreground = hasCustomProfile ? CorvellaPalette::accentTextBlue(scheme) : SystemColors::secondary(scheme);
    look.height = 14;
    return look;
}

void StudioDrawerView::applyValues()
{
    // Without an active display the button is hidden and keeps its last text and look, which is
    // why the name is read only inside the check.
    profileButton_->setVisible(values_.activeDisplayName.has_value());
    if (values_.activeDisplayName) {
        profileButton_->setText(
            profileButtonText(values_.activeDisplayHasCustomProfile, *values_.activeDisplayName));
        profileButton_->setLook(profileButtonLook(values_.activeDisplayHasCustomProfile, scheme_));
    }
    menuBarPicker_->setSelection(values_.menuBarStyle);
    raisePicker_->setSelection(values_.raiseOnManualTile);
    outerEdgePicker_->setSelection(values_.outerMarginLinked);
    mainSplitPicker_->setSelection(roundedSelection(values_.mainRatio * 100));
    edgePicker_->setSelection(roundedSelection(values_.outerMargin));
    hudSwitch_->setOn(values_.showHUDFeedback);
    badgesSwitch_->setOn(values_.showSlotFlash);
    // With a custom outer margin its picker takes the place of the switches.
    edgeGroup_->setVisible(!values_.outerMarginLinked);
    feedbackGroup_->setVisible(values_.outerMarginLinked);
}

void StudioDrawerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A translucent black, stronger in the dark scheme, so what lies behind the drawer still shows
    // through.
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, scheme_ == ColorScheme::dark ? 0.24f : 0.045f));
}

} // namespace corvella
