/*
 * Lists the managed apps with their switches, under controls for the tiling scope, the quick
 * stacks, the category filter and adding apps. Except for the selected category, which the pane
 * keeps itself, user actions are requests to the store's delegate; the store's changed signal then
 * runs refresh, which brings controls and rows up to date. Rows are updated in place while the
 * listed apps and their order stay the same. Otherwise refreshList only requests a rebuild, and
 * rebuildList replaces the rows later, outside the click that may have caused the change.
 */
#include "ui/settings/TerminalsSettingsPane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "state/CorvellaStore.h"
#include "ui/BoxLayouts.h"
#include "ui/PlainText.h"
#include "ui/PlatformText.h"
#include "ui/design/BentoGlassCard.h"
#include "ui/design/CorvellaHairline.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/PlainButton.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SystemColors.h"
#include "ui/settings/SettingsLayout.h"
#include "ui/settings/SettingsPaneHeader.h"
#include "ui/settings/SettingsText.h"

namespace corvella {

namespace {

QString scopeLabel(AppScopeMode mode)
{
    return mode == AppScopeMode::selected ? QStringLiteral("Selected") : QStringLiteral("All Apps");
}

QString presetTitle(AppBundlePreset preset)
{
    switch (preset) {
    case AppBundlePreset::terminalsOnly:
        return QStringLiteral("Terminals Only");
    case AppBundlePreset::aiAndCode:
        return QStringLiteral("AI + Code");
    case AppBundlePreset::fullDevStack:
        return QStringLiteral("Full Dev Stack");
    }
    return {};
}

PlainButton::Look presetLook(ColorScheme scheme)
{
    PlainButton::Look look = SettingsLayout::pill();
    look.textStyle = {10, FontWeight::semibold, FontDesign::standard};
    look.foreground = CorvellaPalette::accentTextBlue(scheme);
    look.fill = CorvellaPalette::selectionBlueFill(scheme);
    look.outline = CorvellaPalette::selectionOutlineBlue(scheme);
    look.outlineWidth = 0.6;
    look.horizontalPadding = 8.5;
    look.verticalPadding = 4;
    return look;
}

// Lower-cased names in Unicode scalar values, the order of the list's last rule.
std::vector<char32_t> nameKey(const std::string& name)
{
    // Lower-casing puts "iTerm" before "Kitty", although a capital K has a lower code than a small
    // i. QString holds UTF-16, where characters above U+FFFF are surrogate pairs and would sort
    // before U+E000 to U+FFFF; whole scalar values compare in true code point order.
    const QList<uint> scalars = QString::fromStdString(name).toLower().toUcs4();
    return std::vector<char32_t>(scalars.begin(), scalars.end());
}

} // namespace

// rows_ works on the layout of rowColumn_, so the class must declare rowColumn_ first: members are
// initialised in the order of declaration, not in the order written here.
TerminalsSettingsPane::TerminalsSettingsPane(CorvellaStore& store, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , scheme_(scheme)
    , rowColumn_(new QWidget)
    , rows_(*BoxLayouts::column(5, rowColumn_))
    , rebuild_([this] { rebuildList(); })
{
    QVBoxLayout* layout = BoxLayouts::column(14, this);
    layout->addWidget(makeTitleRow());
    layout->addWidget(makeScopeCard());
    layout->addWidget(makeAppCard());
    // Listens to every property, since the scope, the app sets and the running apps all affect
    // what is shown.
    connect(&store_, &CorvellaStore::changed, this, [this] { refresh(); });
    // Called directly so that the list is filled from the start; the refresh after it then finds
    // matching rows and requests no rebuild. Both need the widgets that the make functions above
    // create.
    rebuildList();
    refresh();
}

// Without a category all apps are listed. Running apps come first, then enabled, then installed
// ones, and names decide the rest: a running app that is not enabled stands above an enabled one
// that is not running.
std::vector<ManagedApp> TerminalsSettingsPane::listedApps(const CorvellaStore& store,
                                                          std::optional<AppCategory> category)
{
    // Holds the sort keys, so that the set lookups and the lower-cased name are worked out once
    // per app and not in each comparison.
    struct Entry {
        ManagedApp app;
        bool running;
        bool enabled;
        bool installed;
        std::vector<char32_t> name;
    };
    std::vector<Entry> entries;
    for (const ManagedApp& app : store.allTerminals()) {
        if (category && app.category != *category) {
            continue;
        }
        entries.push_back({app, store.runningBundleIDs().contains(app.bundleID),
                           store.enabledBundleIDs().contains(app.bundleID),
                           store.installedBundleIDs().contains(app.bundleID), nameKey(app.name)});
    }
    // Stable, so apps that tie on all four keys, such as two with the same name, keep the store's
    // order and do not swap places between refreshes.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& left, const Entry& right) {
        // A flag decides only where the two apps differ, and then the one that has it goes first.
        // Equal flags fall through to the next rule, which keeps the ordering strict, as the sort
        // requires.
        if (left.running != right.running) {
            return left.running;
        }
        if (left.enabled != right.enabled) {
            return left.enabled;
        }
        if (left.installed != right.installed) {
            return left.installed;
        }
        return left.name < right.name;
    });
    std::vector<ManagedApp> apps;
    for (Entry& entry : entries) {
        apps.push_back(std::move(entry.app));
    }
    return apps;
}

QWidget* TerminalsSettingsPane::makeTitleRow()
{
    // The button pads both sides alike, so the paddings named below are added up and halved: (9 +
    // 4 + 4) / 2 = 8.5.
    PlainButton::Look running = SettingsLayout::neutralPill(10.5, 5.5, scheme_);
    // The label's 9 on the left and 4 on the right, and the menu's own 4.
    running.horizontalPadding = 8.5;
    runningAppButton_ = new PlainButton(QStringLiteral("+ Running App"), running);
    connect(runningAppButton_, &QAbstractButton::clicked, this, [this] { openRunningAppMenu(); });

    PlainButton::Look browse = SettingsLayout::pill();
    browse.textStyle = {10.5, FontWeight::semibold, FontDesign::standard};
    browse.foreground = Qt::white;
    browse.fill = CorvellaPalette::brand().base;
    browse.fillEnd = CorvellaPalette::brand().deep;
    browse.symbol = "plus";
    browse.symbolPoints = 10;
    browse.horizontalPadding = 10;
    browse.verticalPadding = 5.5;
    browseButton_ = new PlainButton(PlatformText::word(PlatformWord::browseAppsButton), browse);
    connect(browseButton_, &QAbstractButton::clicked, this, [this] {
        // The chooser runs a modal loop of its own; the pane stays until the
        // click has returned (see QueuedRefresh).
        if (CorvellaActionDelegate* delegate = store_.delegate()) {
            delegate->triggerAddCustomTerminalApp();
        }
    });

    auto* row = new QWidget;
    QHBoxLayout* layout = BoxLayouts::row(8, row);
    layout->addWidget(
        new SettingsPaneHeader(QStringLiteral("Managed Apps"), PlatformText::word(PlatformWord::appsPaneSubtitle),
                               scheme_),
        1, Qt::AlignBottom);
    layout->addWidget(runningAppButton_, 0, Qt::AlignBottom);
    layout->addWidget(browseButton_, 0, Qt::AlignBottom);
    return row;
}

QWidget* TerminalsSettingsPane::makeScopeCard()
{
    auto* content = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(9, content);

    QVBoxLayout* texts = BoxLayouts::column(2);
    texts->addWidget(SettingsText::sectionLabel(QStringLiteral("TILING SCOPE"), scheme_));
    scopeDescription_ = PlainLabel::make({}, SettingsText::settingDetail(scheme_));
    texts->addWidget(scopeDescription_);
    std::vector<SegmentedOption<AppScopeMode>> options;
    for (AppScopeMode mode : allAppScopeModes()) {
        options.push_back({mode, scopeLabel(mode)});
    }
    // The callback only asks the delegate for the new scope. The store stays the source of truth,
    // and refresh sets the picker from it after each change.
    scopePicker_ = new GlassSegmentedPicker<AppScopeMode>(
        store_.appScopeMode(), std::move(options),
        [this](const AppScopeMode& mode) {
            if (CorvellaActionDelegate* delegate = store_.delegate()) {
                delegate->triggerSetAppScopeMode(mode);
            }
        },
        scheme_);
    scopePicker_->setFixedWidth(152);
    QHBoxLayout* scopeRow = BoxLayouts::row(-1);
    // The row's default spacing of 8 on both sides of a spacer of at least 8.
    scopeRow->setSpacing(8 + 8 + 8);
    scopeRow->addLayout(texts, 1);
    scopeRow->addWidget(scopePicker_, 0, Qt::AlignVCenter);
    layout->addLayout(scopeRow);

    // The hairline and the pills share one widget, so refresh can hide the whole section with a
    // single call.
    quickStacks_ = new QWidget;
    QVBoxLayout* stacks = BoxLayouts::column(9, quickStacks_);
    stacks->addWidget(new CorvellaHairline(scheme_));
    QHBoxLayout* pills = BoxLayouts::row(6);
    pills->addWidget(
        PlainLabel::make(QStringLiteral("Quick stack:"),
                            {{10, FontWeight::medium, FontDesign::standard}, SystemColors::secondary(scheme_)}));
    for (AppBundlePreset preset : allAppBundlePresets()) {
        auto* pill = new PlainButton(presetTitle(preset), presetLook(scheme_));
        connect(pill, &QAbstractButton::clicked, this, [this, preset] {
            if (CorvellaActionDelegate* delegate = store_.delegate()) {
                delegate->triggerApplyAppPreset(preset);
            }
        });
        presetPills_.push_back(pill);
        pills->addWidget(pill);
    }
    // Takes up the spare width, so the pills stay together on the left.
    pills->addStretch(1);
    stacks->addLayout(pills);
    layout->addWidget(quickStacks_);

    return SettingsLayout::card(CorvellaPalette::brand().base, scheme_, content);
}

QWidget* TerminalsSettingsPane::makeAppCard()
{
    auto* content = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(9, content);

    QHBoxLayout* filters = BoxLayouts::row(5);
    // The "All" pill comes first, with no category, and the others follow in the order of
    // allAppCategories(). refresh finds a pill's category by its index, so the two must keep the
    // same order.
    std::vector<std::optional<AppCategory>> choices{std::nullopt};
    // The two iterators come from separate calls, so allAppCategories() must refer to the same
    // container each time.
    choices.insert(choices.end(), allAppCategories().begin(), allAppCategories().end());
    for (const std::optional<AppCategory>& choice : choices) {
        auto* pill = new CategoryFilterPill(choice ? AppRow::categoryTitle(*choice) : QStringLiteral("All"), false, scheme_);
        // Captures the choice by value, because `choices` is a local that is gone by the time of a
        // click.
        connect(pill, &QAbstractButton::clicked, this, [this, choice] { selectCategory(choice); });
        categoryPills_.push_back(pill);
        filters->addWidget(pill);
    }
    filters->addStretch(1);
    layout->addLayout(filters);
    layout->addWidget(rowColumn_);

    return SettingsLayout::card(CorvellaPalette::emerald().base, scheme_, content);
}

void TerminalsSettingsPane::openRunningAppMenu()
{
    // Closing an earlier menu hides it, and hiding it schedules its deletion through the
    // connection made below.
    if (runningAppMenu_) {
        runningAppMenu_->close();
    }
    auto* menu = new QMenu(this);
    for (const ManagedApp& app : store_.runningUncatalogedApps()) {
        QAction* item = menu->addAction(PlainText::menuTitle(QString::fromStdString(app.name)));
        // Copies the name and the ID, because popup returns at once and the store's list of
        // running apps may have changed by the time an item is chosen.
        connect(item, &QAction::triggered, this, [this, name = app.name, bundleID = app.bundleID] {
            if (CorvellaActionDelegate* delegate = store_.delegate()) {
                delegate->triggerAddRunningApp(name, bundleID);
            }
        });
    }
    // The menu hides before the chosen item's triggered signal goes out. deleteLater keeps the
    // menu and its actions alive until control is back in the event loop; deleting at once would
    // lose the choice.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    runningAppMenu_ = menu;
    // Not exec: a nested loop here would run queued rebuilds under the click.
    menu->popup(runningAppButton_->mapToGlobal(QPoint(0, runningAppButton_->height() + 2)));
}

void TerminalsSettingsPane::selectCategory(std::optional<AppCategory> category)
{
    // A click on the selected pill does not clear the filter; only "All" does that.
    if (selectedCategory_ == category) {
        return;
    }
    // The category is not part of the store, so no changed signal follows and refresh has to be
    // called here.
    selectedCategory_ = category;
    refresh();
}

void TerminalsSettingsPane::toggle(const ManagedApp& app)
{
    CorvellaActionDelegate* delegate = store_.delegate();
    if (delegate == nullptr) {
        return;
    }
    // In the All Apps scope every switch shows on; a tap returns to the
    // checked apps instead of unchecking one.
    if (store_.appScopeMode() == AppScopeMode::selected) {
        delegate->triggerToggleTerminal(app.bundleID);
    } else {
        delegate->triggerSetAppScopeMode(AppScopeMode::selected);
    }
}

void TerminalsSettingsPane::refresh()
{
    const AppScopeMode scope = store_.appScopeMode();
    // The button shows only while there is a running app to offer, so its menu does not open
    // empty.
    runningAppButton_->setVisible(!store_.runningUncatalogedApps().empty());
    scopePicker_->setSelection(scope);
    scopeDescription_->setText(scope == AppScopeMode::allVisible
                                   ? PlatformText::word(PlatformWord::allVisibleScopeDescription)
                                   : QStringLiteral("Arranges checked apps across your selected categories below."));
    quickStacks_->setVisible(scope == AppScopeMode::selected);
    for (std::size_t index = 0; index < categoryPills_.size(); ++index) {
        // Index 0 is "All" and has no category; index 3 stands for allAppCategories()[2]. The test
        // for 0 also keeps the unsigned index - 1 from wrapping around.
        const std::optional<AppCategory> choice =
            index == 0 ? std::nullopt : std::optional(allAppCategories()[index - 1]);
        categoryPills_[index]->setSelected(choice == selectedCategory_);
    }
    refreshList();
}

void TerminalsSettingsPane::refreshList()
{
    const std::vector<ManagedApp> apps = listedApps(store_, selectedCategory_);
    // The loop below pairs app and row by index, which is right only while both list the same
    // bundle IDs in the same order. An app that starts running moves up the list, so even with no
    // app added or removed a rebuild can be due.
    if (!rows_.shows(apps, &ManagedApp::bundleID)) {
        // Not rebuilt on the spot: a row's own switch can lead here through the delegate and the
        // store's signal, and deleting that row would pull it from under its click handler. Until
        // the rebuild runs, the rows keep their old state.
        rebuild_.request();
        return;
    }
    for (std::size_t index = 0; index < apps.size(); ++index) {
        rows_.rows()[index]->setState(apps[index], rowState(apps[index]));
    }
}

// Works out the list afresh and does not take the one refreshList compared, because the store or
// the category may have changed between the request and this call.
void TerminalsSettingsPane::rebuildList()
{
    rows_.sync(listedApps(store_, selectedCategory_), &ManagedApp::bundleID, [this](const ManagedApp& app) {
        auto* row = new AppRow(
            app,
            [this](const ManagedApp& removed) {
                if (CorvellaActionDelegate* delegate = store_.delegate()) {
                    delegate->triggerRemoveCustomTerminalApp(removed.bundleID);
                }
            },
            [this](const ManagedApp& toggled) { toggle(toggled); }, scheme_);
        // A rebuild is not followed by a refresh, so a new row needs its state right away.
        row->setState(app, rowState(app));
        return row;
    });
}

// In the All Apps scope every app counts as enabled here, whatever the store's enabled set holds.
// listedApps still sorts by that set, so a change of scope alone turns the switches on without
// moving any row.
AppRowState TerminalsSettingsPane::rowState(const ManagedApp& app) const
{
    return {
        .isEnabled =
            store_.appScopeMode() == AppScopeMode::allVisible || store_.enabledBundleIDs().contains(app.bundleID),
        .isInstalled = store_.installedBundleIDs().contains(app.bundleID),
        .isRunning = store_.runningBundleIDs().contains(app.bundleID),
    };
}

QString TerminalsSettingsPane::scopeDescription() const { return scopeDescription_->text(); }
// Asks for the section's own hidden flag, so the answer is right even while the pane is not on
// screen.
bool TerminalsSettingsPane::showsQuickStacks() const { return !quickStacks_->isHidden(); }

} // namespace corvella
