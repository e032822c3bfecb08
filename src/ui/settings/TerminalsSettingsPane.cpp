#include "ui/settings/TerminalsSettingsPane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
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
#include "ui/design/GlassSwitch.h"
#include "ui/design/PlainButton.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/TerminalIconView.h"
#include "ui/settings/SettingsLayout.h"
#include "ui/settings/SettingsPaneHeader.h"
#include "ui/settings/SettingsText.h"

namespace corvella {

namespace {

constexpr double rowCornerRadius = 8.5;
constexpr double dimmedIconOpacity = 0.42;

QString categoryLabel(AppCategory category)
{
    switch (category) {
    case AppCategory::terminals:
        return QStringLiteral("Terminals");
    case AppCategory::aiAgents:
        return QStringLiteral("AI");
    case AppCategory::ides:
        return QStringLiteral("IDEs");
    case AppCategory::browsers:
        return QStringLiteral("Browsers");
    case AppCategory::custom:
        return QStringLiteral("Custom");
    }
    return {};
}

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

PlainButton::Look badgeLook(QColor textColor, FontWeight weight, QColor fill)
{
    PlainButton::Look look = SettingsLayout::pill();
    look.textStyle = {9, weight, FontDesign::standard};
    look.foreground = textColor;
    look.fill = fill;
    look.horizontalPadding = 5.5;
    look.verticalPadding = 1.5;
    return look;
}

PlainButton::Look runningBadgeLook(ColorScheme scheme)
{
    const QColor emerald = CorvellaPalette::emerald().base;
    PlainButton::Look look = badgeLook(ColorSchemes::pick(scheme, emerald, CorvellaPalette::emeraldLight().base),
                                 FontWeight::semibold, SystemColors::withOpacity(emerald, 0.14));
    look.dot = emerald;
    look.dotDiameter = 5;
    look.spacing = 3;
    return look;
}

PlainButton::Look categoryPillLook(bool selected, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme);
    PlainButton::Look look = SettingsLayout::pill();
    look.textStyle = {10, selected ? FontWeight::semibold : FontWeight::medium, FontDesign::standard};
    look.foreground = selected ? CorvellaPalette::accentTextBlue(scheme) : SystemColors::secondary(scheme);
    look.fill =
        selected ? CorvellaPalette::selectionBlueFill(scheme) : SystemColors::withOpacity(primary, dark ? 0.055 : 0.05);
    look.outline = selected ? CorvellaPalette::selectionOutlineBlue(scheme) : SystemColors::withOpacity(primary, 0.08);
    look.horizontalPadding = 8.5;
    look.verticalPadding = 4;
    return look;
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
    const QList<uint> scalars = QString::fromStdString(name).toLower().toUcs4();
    return std::vector<char32_t>(scalars.begin(), scalars.end());
}

} // namespace

CategoryFilterPill::CategoryFilterPill(const QString& title, bool selected, ColorScheme scheme, QWidget* parent)
    : PlainButton(title, categoryPillLook(selected, scheme), {}, parent)
    , scheme_(scheme)
    , isSelected_(selected)
{
}

void CategoryFilterPill::setSelected(bool selected)
{
    if (isSelected_ != selected) {
        isSelected_ = selected;
        setLook(categoryPillLook(selected, scheme_));
    }
}

// The app's icon, drawn at an opacity of its own (a graphics effect would be
// lost when the view is rendered into an image).
class AppRowIcon final : public QWidget {
public:
    AppRowIcon(std::string bundleID, ColorScheme scheme)
        : bundleID_(std::move(bundleID))
        , scheme_(scheme)
    {
        setFixedSize(int(iconSize), int(iconSize));
    }

    double opacity() const { return opacity_; }
    void setOpacity(double opacity)
    {
        if (opacity_ != opacity) {
            opacity_ = opacity;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(opacity_);
        TerminalIconView::paint(painter, QRectF(rect()), bundleID_, scheme_);
    }

private:
    static constexpr double iconSize = 22;

    std::string bundleID_;
    ColorScheme scheme_;
    double opacity_ = 1;
};

AppRow::AppRow(const ManagedApp& app, std::function<void(const ManagedApp&)> onRemove,
               std::function<void(const ManagedApp&)> onToggle, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , app_(app)
    , scheme_(scheme)
    , icon_(new AppRowIcon(app.bundleID, scheme))
    , name_(PlainLabel::make(QString::fromStdString(app.name),
                                {{12, FontWeight::semibold, FontDesign::standard}, SystemColors::primary(scheme)}))
    , categoryBadge_(PlainButton::badge(categoryLabel(app.category),
                                       badgeLook(SystemColors::secondary(scheme), FontWeight::semibold,
                                                  SystemColors::withOpacity(SystemColors::primary(scheme), 0.065))))
    , runningBadge_(PlainButton::badge(QStringLiteral("Running"), runningBadgeLook(scheme)))
    , installedBadge_(PlainButton::badge(QStringLiteral("Installed"),
                                        badgeLook(SystemColors::secondary(scheme), FontWeight::medium,
                                                   SystemColors::withOpacity(SystemColors::primary(scheme), 0.055))))
    , bundleID_(
          PlainLabel::make(QString::fromStdString(platformWords().shownIdentifier(app.bundleID)),
                              {{9.5, FontWeight::regular, FontDesign::monospaced}, SystemColors::secondary(scheme)}))
    , switch_(new GlassSwitch(false, CorvellaPalette::switchActive(), {}, scheme))
{
    QHBoxLayout* nameLine = BoxLayouts::row(5);
    nameLine->addWidget(name_);
    nameLine->addWidget(categoryBadge_, 0, Qt::AlignVCenter);
    nameLine->addWidget(runningBadge_, 0, Qt::AlignVCenter);
    nameLine->addWidget(installedBadge_, 0, Qt::AlignVCenter);
    nameLine->addStretch(1);
    QVBoxLayout* texts = BoxLayouts::column(2);
    texts->addLayout(nameLine);
    texts->addWidget(bundleID_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 6, 9, 6);
    layout->setSpacing(10);
    layout->addWidget(icon_, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    if (app.isCustom) {
        PlainButton::Look trash = SettingsLayout::pill();
        trash.foreground = SystemColors::secondary(scheme);
        trash.symbol = "trash";
        trash.symbolPoints = 11;
        trash.spacing = 0;
        trash.horizontalPadding = 0;
        trash.height = 24;
        removeButton_ = new PlainButton({}, trash);
        removeButton_->setFixedSize(24, 24);
        removeButton_->setToolTip(QStringLiteral("Remove custom app"));
        connect(removeButton_, &QAbstractButton::clicked, this, [this, onRemove = std::move(onRemove)] {
            // A copy: removing the app deletes this row later.
            const ManagedApp removed = app_;
            onRemove(removed);
        });
        layout->addWidget(removeButton_, 0, Qt::AlignVCenter);
    }
    switch_->setOnToggle([this, onToggle = std::move(onToggle)] {
        const ManagedApp toggled = app_;
        onToggle(toggled);
    });
    layout->addWidget(switch_, 0, Qt::AlignVCenter);
    setState(app, {});
}

void AppRow::setState(const ManagedApp& app, const AppRowState& state)
{
    app_ = app;
    state_ = state;
    name_->setText(QString::fromStdString(app.name));
    categoryBadge_->setText(categoryLabel(app.category));
    runningBadge_->setVisible(state.isRunning);
    installedBadge_->setVisible(!state.isRunning && state.isInstalled);
    icon_->setOpacity(state.isInstalled || state.isEnabled ? 1 : dimmedIconOpacity);
    switch_->setOn(state.isEnabled);
    update();
}

QString AppRow::statusText() const
{
    if (!runningBadge_->isHidden()) {
        return runningBadge_->text();
    }
    return installedBadge_->isHidden() ? QString() : installedBadge_->text();
}

QString AppRow::categoryText() const { return categoryBadge_->text(); }
double AppRow::iconOpacity() const { return icon_->opacity(); }

void AppRow::paintEvent(QPaintEvent*)
{
    if (!state_.isEnabled) {
        return;
    }
    SettingsLayout::paintRowBackground(
        *this, rowCornerRadius,
        SystemColors::withOpacity(SystemColors::primary(scheme_), scheme_ == ColorScheme::dark ? 0.055 : 0.045));
}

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
    connect(&store_, &CorvellaStore::changed, this, [this] { refresh(); });
    rebuildList();
    refresh();
}

std::vector<ManagedApp> TerminalsSettingsPane::listedApps(const CorvellaStore& store,
                                                          std::optional<AppCategory> category)
{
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
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& left, const Entry& right) {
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
    std::vector<std::optional<AppCategory>> choices{std::nullopt};
    choices.insert(choices.end(), allAppCategories().begin(), allAppCategories().end());
    for (const std::optional<AppCategory>& choice : choices) {
        auto* pill = new CategoryFilterPill(choice ? categoryLabel(*choice) : QStringLiteral("All"), false, scheme_);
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
    if (runningAppMenu_) {
        runningAppMenu_->close();
    }
    auto* menu = new QMenu(this);
    for (const ManagedApp& app : store_.runningUncatalogedApps()) {
        QAction* item = menu->addAction(PlainText::menuTitle(QString::fromStdString(app.name)));
        connect(item, &QAction::triggered, this, [this, name = app.name, bundleID = app.bundleID] {
            if (CorvellaActionDelegate* delegate = store_.delegate()) {
                delegate->triggerAddRunningApp(name, bundleID);
            }
        });
    }
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    runningAppMenu_ = menu;
    // Not exec: a nested loop here would run queued rebuilds under the click.
    menu->popup(runningAppButton_->mapToGlobal(QPoint(0, runningAppButton_->height() + 2)));
}

void TerminalsSettingsPane::selectCategory(std::optional<AppCategory> category)
{
    if (selectedCategory_ == category) {
        return;
    }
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
    runningAppButton_->setVisible(!store_.runningUncatalogedApps().empty());
    scopePicker_->setSelection(scope);
    scopeDescription_->setText(scope == AppScopeMode::allVisible
                                   ? PlatformText::word(PlatformWord::allVisibleScopeDescription)
                                   : QStringLiteral("Arranges checked apps across your selected categories below."));
    quickStacks_->setVisible(scope == AppScopeMode::selected);
    for (std::size_t index = 0; index < categoryPills_.size(); ++index) {
        const std::optional<AppCategory> choice =
            index == 0 ? std::nullopt : std::optional(allAppCategories()[index - 1]);
        categoryPills_[index]->setSelected(choice == selectedCategory_);
    }
    refreshList();
}

void TerminalsSettingsPane::refreshList()
{
    const std::vector<ManagedApp> apps = listedApps(store_, selectedCategory_);
    if (!rows_.shows(apps, &ManagedApp::bundleID)) {
        rebuild_.request();
        return;
    }
    for (std::size_t index = 0; index < apps.size(); ++index) {
        rows_.rows()[index]->setState(apps[index], rowState(apps[index]));
    }
}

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
        row->setState(app, rowState(app));
        return row;
    });
}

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
bool TerminalsSettingsPane::showsQuickStacks() const { return !quickStacks_->isHidden(); }

} // namespace corvella
