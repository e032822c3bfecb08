/*
 * Shows the store's displays and choices, and turns clicks into requests to the store's delegate
 * without keeping a copy of the choice. Each change of the store runs refresh, which updates the
 * picker, the map and the profile switch at once. The rows are updated in place while they match
 * the displays; otherwise refresh asks for a rebuild, and rebuildRows syncs the rows and then runs
 * refresh again to fill in their state.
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
#include "ui/settings/SettingsLayout.h"
#include "ui/settings/SettingsPaneHeader.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/SettingsToggleRow.h"
#include "ui/settings/SettingsTopologyCanvas.h"

namespace corvella {

// Both cards must be made before the first refresh, which uses the picker, the canvas and the
// profile row without checking them for null. The column widget is created before rows_, which
// builds its layout in it.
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
            // Asks for the opposite of what the store holds at the moment of the click, not of
            // what the switch shows. Without a delegate nothing is requested.
            if (CorvellaActionDelegate* delegate = store_.delegate()) {
                delegate->triggerTogglePerDisplayProfile(!store_.activeDisplayHasCustomProfile());
            }
        },
        scheme_);
    layout->addWidget(profileRow_);

    return SettingsLayout::card(CorvellaPalette::emerald().base, scheme_, content);
}

// Every choice other than Automatic counts as pinned.
bool DisplaysSettingsPane::isAutomatic() const
{
    return std::holds_alternative<DisplayPreference::Automatic>(store_.displayPreference().choice);
}

// Switching to "Pinned" pins the display that is active now, so the target stays the same and only
// stops being chosen automatically. Without an active display there is nothing to pin and no
// request is made.
void DisplaysSettingsPane::chooseMode(bool automatic)
{
    CorvellaActionDelegate* delegate = store_.delegate();
    if (delegate == nullptr) {
        return;
    }
    if (automatic) {
        delegate->triggerChooseAutomaticDisplay();
    } else if (const std::optional<DisplayInfo> active = store_.activeDisplay()) {
        delegate->triggerChoosePinnedDisplay(active->uuid, active->name);
    }
}

// The shared end of a click on the map and of a press on a row's button.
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
    // The rows are matched to the displays by stableKey. If a display was added or removed, the
    // old rows stay as they are until the requested rebuild, because this may run inside the click
    // handler of a row that the rebuild would delete.
    if (!rows_.shows(displays, &DisplayInfo::stableKey)) {
        rebuild_.request();
    } else {
        // Pairs row and display by index, which relies on the check above: one row for each
        // display, in the same order.
        for (std::size_t index = 0; index < displays.size(); ++index) {
            rows_.rows()[index]->setState(displays[index], DisplayTopology::isActive(displays[index], active),
                                          automatic);
        }
    }
    // Without an active display the title falls back to "Custom layout for active display".
    profileRow_->setTitle(QStringLiteral("Custom layout for ") +
                          (active ? QString::fromStdString(active->name) : QStringLiteral("active display")));
    profileRow_->setOn(store_.activeDisplayHasCustomProfile());
}

void DisplaysSettingsPane::rebuildRows()
{
    rows_.sync(store_.displays(), &DisplayInfo::stableKey, [this](const DisplayInfo& display) {
        return new DisplayRow(
            display, [this](const DisplayInfo& pinned) { pin(pinned); }, scheme_);
    });
    // A row made by the sync starts out inactive, so this pass is needed to highlight the active
    // one and label its button.
    refresh();
}

} // namespace corvella
