/*
 * Builds the display settings from the store and sends the user's choices to the store's delegate;
 * the click handlers here set no widget themselves. The store's changed signal runs refresh(),
 * which sets the mode picker, the map, the rows and the profile switch from the current store
 * values. When the displays no longer match the rows by stable key, refresh() asks for
 * rebuildRows(), which syncs the rows and calls refresh() again to fill in their states. Both need
 * the two cards built first, since they write to widgets made there.
 */
#include "ui/settings/DisplaysSettingsPane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <variant>

#include "state/CorvellaStore.h"
#include "ui/BoxLayouts.h"
#include "ui/design/BentoGlassCard.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DisplayTopology.h"
#include "ui/design/PlainButton.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SystemSymbols.h"
#include "ui/settings/SettingsLayout.h"
#include "ui/settings/SettingsPaneHeader.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/SettingsToggleRow.h"
#include "ui/settings/SettingsTopologyCanvas.h"

namespace corvella {

namespace {

constexpr double rowCornerRadius = 9;

// A built-in display's badge uses the faint system colours, an external one's the selection blue,
// so the two kinds differ by more than their text.
PlainButton::Look kindBadgeLook(bool isBuiltIn, ColorScheme scheme)
{
    PlainButton::Look look = SettingsLayout::pill();
    look.textStyle = {9.5, FontWeight::semibold, FontDesign::standard};
    look.foreground = isBuiltIn ? SystemColors::secondary(scheme) : CorvellaPalette::accentTextBlue(scheme);
    look.fill = isBuiltIn ? SystemColors::withOpacity(SystemColors::primary(scheme), 0.07)
                           : CorvellaPalette::selectionBlueFill(scheme);
    look.horizontalPadding = 6;
    look.verticalPadding = 1.5;
    return look;
}

// The active display's button takes its text, fill and outline from the selection blues. The
// others are tinted from the primary colour, with the outline at 0.11 stronger than the fill at
// 0.075, which leaves a visible edge.
PlainButton::Look pinButtonLook(bool isActive, ColorScheme scheme)
{
    const QColor primary = SystemColors::primary(scheme);
    PlainButton::Look look = SettingsLayout::pill();
    look.textStyle = {10.5, FontWeight::semibold, FontDesign::standard};
    look.foreground = isActive ? CorvellaPalette::accentTextBlue(scheme) : primary;
    look.fill = isActive ? CorvellaPalette::selectionBlueFill(scheme) : SystemColors::withOpacity(primary, 0.075);
    look.outline = isActive ? CorvellaPalette::selectionOutlineBlue(scheme) : SystemColors::withOpacity(primary, 0.11);
    look.horizontalPadding = 10;
    look.verticalPadding = 4.5;
    return look;
}

// The automatic flag counts for the active display alone: active and automatic gives "Active
// (Auto)", active and not automatic gives "Pinned", and an inactive display reads "Pin Display" in
// both modes.
QString pinButtonText(bool isActive, bool isAutomatic)
{
    if (!isActive) {
        return QStringLiteral("Pin Display");
    }
    return isAutomatic ? QStringLiteral("Active (Auto)") : QStringLiteral("Pinned");
}

} // namespace

// The labels, badge and button start empty, with the looks of an inactive external display, and
// the setState() call at the end fills them, so the texts are set in one place. The row stays
// inactive until the pane's refresh() passes the real state.
DisplayRow::DisplayRow(const DisplayInfo& display, std::function<void(const DisplayInfo&)> onPin, ColorScheme scheme,
                       QWidget* parent)
    : QWidget(parent)
    , display_(display)
    , scheme_(scheme)
    , symbol_(SettingsText::symbol("display", 14, SystemColors::secondary(scheme)))
    , name_(PlainLabel::make({}, {{12, FontWeight::semibold, FontDesign::standard}, SystemColors::primary(scheme)}))
    , kindBadge_(PlainButton::badge({}, kindBadgeLook(false, scheme)))
    , detail_(
          PlainLabel::make({}, {{10, FontWeight::regular, FontDesign::monospaced}, SystemColors::secondary(scheme)}))
    , pinButton_(new PlainButton({}, pinButtonLook(false, scheme)))
{
    symbol_->setFixedWidth(22);
    QHBoxLayout* nameLine = BoxLayouts::row(6);
    nameLine->addWidget(name_);
    nameLine->addWidget(kindBadge_, 0, Qt::AlignVCenter);
    nameLine->addStretch(1);
    QVBoxLayout* texts = BoxLayouts::column(2);
    texts->addLayout(nameLine);
    texts->addWidget(detail_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->setSpacing(10);
    layout->addWidget(symbol_);
    layout->addLayout(texts, 1);
    layout->addWidget(pinButton_, 0, Qt::AlignVCenter);
    connect(pinButton_, &QAbstractButton::clicked, this, [this, onPin = std::move(onPin)] {
        // A copy: pinning may change the displays shown.
        const DisplayInfo pinned = display_;
        onPin(pinned);
    });
    setState(display, false, true);
}

// Sets every part that depends on the display or the active flag, so a row can be kept when its
// display changes name or size. display_ has to be stored before detailText() is called, which
// reads the member and not the argument.
void DisplayRow::setState(const DisplayInfo& display, bool isActive, bool isAutomatic)
{
    display_ = display;
    isActive_ = isActive;
    symbol_->setText(SystemSymbols::glyph(display.isBuiltIn ? "laptopcomputer" : "display").value_or(QString()));
    PlainLabel::setColor(*symbol_,
                           isActive ? CorvellaPalette::accentTextBlue(scheme_) : SystemColors::secondary(scheme_));
    name_->setText(QString::fromStdString(display.name));
    kindBadge_->setText(display.isBuiltIn ? QStringLiteral("Built-in") : QStringLiteral("External"));
    kindBadge_->setLook(kindBadgeLook(display.isBuiltIn, scheme_));
    detail_->setText(detailText());
    pinButton_->setText(pinButtonText(isActive, isAutomatic));
    pinButton_->setLook(pinButtonLook(isActive, scheme_));
    // The row's own background hangs on isActive_, which paintEvent() reads, so the row itself has
    // to be asked to repaint.
    update();
}

QString DisplayRow::detailText() const
{
    return DisplayTopology::sizeText(display_.frame) + QStringLiteral(" · Usable ") +
        DisplayTopology::sizeText(display_.visibleFrame);
}

QString DisplayRow::kindText() const { return kindBadge_->text(); }

// An inactive row paints nothing of its own. The active one gets a tint of the primary colour,
// slightly stronger in the dark appearance (0.06 against 0.05).
void DisplayRow::paintEvent(QPaintEvent*)
{
    if (!isActive_) {
        return;
    }
    SettingsLayout::paintRowBackground(
        *this, rowCornerRadius,
        SystemColors::withOpacity(SystemColors::primary(scheme_), scheme_ == ColorScheme::dark ? 0.06 : 0.05));
}

// rows_ is bound to the layout made on rowColumn_, so rowColumn_ has to stay declared before it in
// the class: members are initialised in that order, whatever the order of this list.
DisplaysSettingsPane::DisplaysSettingsPane(CorvellaStore& store, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , scheme_(scheme)
    , rowColumn_(new QWidget)
    , rows_(*BoxLayouts::column(6, rowColumn_))
    , rebuild_([this] { rebuildRows(); })
{
    QVBoxLayout* layout = BoxLayouts::column(14, this);
    layout->addWidget(new SettingsPaneHeader(
        QStringLiteral("Displays & Profiles"),
        QStringLiteral("Choose your target display and optionally save independent layout profiles per monitor."),
        scheme));
    layout->addWidget(makeTopologyCard());
    layout->addWidget(makeProfileCard());

    connect(&store_, &CorvellaStore::changed, this, [this] { refresh(); });
    // Run directly and not through rebuild_, as no row exists yet whose handler could be running.
    rebuildRows();
    refresh();
}

QWidget* DisplaysSettingsPane::makeTopologyCard()
{
    auto* content = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(10, content);

    modePicker_ = new GlassSegmentedPicker<bool>(
        isAutomatic(), {{true, QStringLiteral("Auto (External)")}, {false, QStringLiteral("Pinned")}},
        [this](const bool& automatic) { chooseMode(automatic); }, scheme_);
    modePicker_->setFixedWidth(210);
    QHBoxLayout* titleRow = BoxLayouts::row(-1);
    titleRow->addWidget(SettingsText::sectionLabel(QStringLiteral("TARGET MONITOR TOPOLOGY"), scheme_));
    titleRow->addStretch(1);
    titleRow->addWidget(modePicker_);
    layout->addLayout(titleRow);

    canvas_ = new SettingsTopologyCanvas([this](const DisplayInfo& display) { pin(display); }, scheme_);
    layout->addWidget(canvas_);
    layout->addWidget(rowColumn_);

    return SettingsLayout::card(CorvellaPalette::brand().base, scheme_, content);
}

QWidget* DisplaysSettingsPane::makeProfileCard()
{
    auto* content = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(8, content);
    layout->addWidget(SettingsText::sectionLabel(QStringLiteral("PER-DISPLAY PROFILE"), scheme_));
    profileRow_ = new SettingsToggleRow(
        {},
        QStringLiteral("When enabled, layout preset, gap, outer margin, and Main Split save independently for "
                       "this monitor."),
        false,
        [this] {
            // The new value is the opposite of the store's at the time of the click, not of what
            // the row displays; the row follows in refresh().
            if (CorvellaActionDelegate* delegate = store_.delegate()) {
                delegate->triggerTogglePerDisplayProfile(!store_.activeDisplayHasCustomProfile());
            }
        },
        scheme_);
    layout->addWidget(profileRow_);

    return SettingsLayout::card(CorvellaPalette::emerald().base, scheme_, content);
}

bool DisplaysSettingsPane::isAutomatic() const
{
    return std::holds_alternative<DisplayPreference::Automatic>(store_.displayPreference().choice);
}

// Pinned has to name a display, so choosing it pins the one that is active now. With no active
// display nothing is sent, and without a delegate neither mode does anything.
void DisplaysSettingsPane::chooseMode(bool automatic)
{
    CorvellaActionDelegate* delegate = store_.delegate();
    if (delegate == nullptr) {
        return;
    }
    if (automatic) {
        delegate->triggerChooseAutomaticDisplay();
    } else if (const std::optional<DisplayInfo> active = store_.activeDisplay()) {
        // active is a copy, so the uuid and name stay valid while the delegate changes the store.
        delegate->triggerChoosePinnedDisplay(active->uuid, active->name);
    }
}

// Clicks on the map and on a row's button both end here.
void DisplaysSettingsPane::pin(const DisplayInfo& display)
{
    if (CorvellaActionDelegate* delegate = store_.delegate()) {
        delegate->triggerChoosePinnedDisplay(display.uuid, display.name);
    }
}

void DisplaysSettingsPane::refresh()
{
    const std::vector<DisplayInfo>& displays = store_.displays();
    const std::optional<DisplayInfo>& active = store_.activeDisplay();
    const bool automatic = isAutomatic();
    modePicker_->setSelection(automatic);
    canvas_->setDisplays(displays, active);
    if (!rows_.shows(displays, &DisplayInfo::stableKey)) {
        // Rows and displays may differ in number here, so setting states by index could mark the
        // wrong row or run past the end. The rebuild is requested instead of run because the
        // change may come from a row's own pin button, still inside its click handler.
        rebuild_.request();
    } else {
        // shows() has matched the rows to the displays, so one index serves both. Rows with an
        // unchanged key are set too, since the sizes, the mode or the active display may have
        // changed.
        for (std::size_t index = 0; index < displays.size(); ++index) {
            rows_.rows()[index]->setState(displays[index], DisplayTopology::isActive(displays[index], active),
                                          automatic);
        }
    }
    // With no active display the title reads "Custom layout for active display".
    profileRow_->setTitle(QStringLiteral("Custom layout for ") +
                          (active ? QString::fromStdString(active->name) : QStringLiteral("active display")));
    profileRow_->setOn(store_.activeDisplayHasCustomProfile());
}

// The factory gives a new row its display and pin callback but not its state, so refresh() has to
// follow to mark the active row.
void DisplaysSettingsPane::rebuildRows()
{
    rows_.sync(store_.displays(), &DisplayInfo::stableKey, [this](const DisplayInfo& display) {
        return new DisplayRow(
            display, [this](const DisplayInfo& pinned) { pin(pinned); }, scheme_);
    });
    refresh();
}

} // namespace corvella
