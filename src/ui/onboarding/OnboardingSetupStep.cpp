/*
 * Shows which apps to manage, four shortcut badges and a login switch, drawn from one held copy of
 * the content. The constructor builds the two cards, fills the app rows and then writes the
 * current values into the widgets. A later content goes through setContent, which stores it,
 * queues a rebuild if the listed apps differ, and refreshes the widgets that exist. Clicks leave
 * through the two callbacks and change nothing in the held content, so the owner answers them with
 * a new content.
 */
#include "ui/onboarding/OnboardingSetupStep.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <utility>

#include "ui/BoxLayouts.h"
#include "ui/design/BentoGlassCard.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/GlassSwitch.h"
#include "ui/design/KeycapBadge.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SystemColors.h"
#include "ui/onboarding/OnboardingAppRow.h"
#include "ui/onboarding/OnboardingStepLayout.h"

namespace corvella {

namespace {

constexpr int gridSpacing = 7;
constexpr int gridColumns = 2;
constexpr int shortcutColumns = 2;

} // namespace

// grid_ is declared before rows_ in the class because rows_ is constructed with a reference to the
// grid. The grid has no parent widget until makeAppsCard installs it.
OnboardingSetupStep::OnboardingSetupStep(Content content,
                                         std::function<void(const std::string& bundleID)> onToggleTerminal,
                                         std::function<void()> onToggleLaunchAtLogin, ColorScheme scheme,
                                         QWidget* parent)
    : QWidget(parent)
    , content_(std::move(content))
    , onToggleTerminal_(std::move(onToggleTerminal))
    , scheme_(scheme)
    , grid_(new QGridLayout)
    , rows_(*grid_, gridColumns)
    , rebuild_([this] { rebuildRows(); })
{
    // The card builders also fill shortcutBadges_ and launchAtLogin_, which showContent
    // dereferences, so this must come before the calls below.
    OnboardingStepLayout::centredColumn(
        *this, 12,
        {OnboardingStepLayout::titleBlock(
             QStringLiteral("Choose Your Apps"),
             QStringLiteral("Select which terminals, AI agents, IDEs, or browsers Corvella should organize."),
             QWIDGETSIZE_MAX, scheme),
         makeAppsCard(), makeShortcutsCard(std::move(onToggleLaunchAtLogin))});
    // Called directly instead of through rebuild_: no row exists yet, so none can be handling a
    // click.
    rebuildRows();
    showContent();
}

void OnboardingSetupStep::setContent(Content content)
{
    content_ = std::move(content);
    // The comparison covers only the IDs of the apps shown, in order. A change to the seventh app,
    // or to which apps are enabled, requests no rebuild.
    if (!rows_.shows(shownApps(), &ManagedApp::bundleID)) {
        rebuild_.request();
    }
    // Runs even when a rebuild is pending. The old rows stay until then, and each is updated by
    // its own bundle ID, so a new order cannot give a row another app's state.
    showContent();
}

QWidget* OnboardingSetupStep::makeAppsCard()
{
    auto* card = new BentoGlassCard(CorvellaPalette::emerald().base, false, 11, scheme_);
    auto* content = new QWidget;
    content->setLayout(grid_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(gridSpacing);
    grid_->setVerticalSpacing(gridSpacing);
    // Equal stretch gives both columns the same share of the card's width.
    for (int column = 0; column < gridColumns; ++column) {
        grid_->setColumnStretch(column, 1);
    }
    card->setContent(content);
    return card;
}

QWidget* OnboardingSetupStep::makeShortcutsCard(std::function<void()> onToggleLaunchAtLogin)
{
    const TextStyle captionStyle{10.5, FontWeight::regular};
    const QColor captionColor = SystemColors::secondary(scheme_);
    // The order is tied to the labels array in showContent: the badge at an index gets its caption
    // here and its key combination there.
    const std::array<QString, 4> captions{QStringLiteral("Tile"), QStringLiteral("Zoom"), QStringLiteral("Slot 1"),
                                          QStringLiteral("Rotate")};
    auto* card = new BentoGlassCard(CorvellaPalette::brand().base, false, 10, scheme_);
    auto* content = new QWidget;
    QHBoxLayout* items = BoxLayouts::row(12);
    content->setLayout(items);
    // Two by two: four key combinations in the desktop's notation
    // ("Ctrl+Alt+Shift+R") are wider than the card in one row.
    auto* shortcuts = new QGridLayout;
    shortcuts->setContentsMargins(0, 0, 0, 0);
    shortcuts->setHorizontalSpacing(12);
    shortcuts->setVerticalSpacing(gridSpacing);
    for (std::size_t index = 0; index < captions.size(); ++index) {
        QHBoxLayout* item = BoxLayouts::row(5);
        item->addWidget(PlainLabel::make(captions[index], {captionStyle, captionColor}));
        // Created without a label; showContent fills it in, at construction and after each new
        // content.
        shortcutBadges_[index] = new KeycapBadge({}, false, scheme_);
        item->addWidget(shortcutBadges_[index]);
        item->addStretch();
        // Row by row: index 1 goes to row 0, column 1, and index 2 to row 1, column 0.
        shortcuts->addLayout(item, int(index) / shortcutColumns, int(index) % shortcutColumns);
    }
    items->addLayout(shortcuts);
    items->addStretch();
    QHBoxLayout* login = BoxLayouts::row(5);
    login->addWidget(
        PlainLabel::make(QStringLiteral("Login"), {{10.5, FontWeight::medium}, SystemColors::secondary(scheme_)}));
    // The switch takes the callback over; this class keeps no copy of it.
    launchAtLogin_ = new GlassSwitch(content_.launchAtLogin, CorvellaPalette::switchActive(),
                                     std::move(onToggleLaunchAtLogin), scheme_);
    login->addWidget(launchAtLogin_);
    items->addLayout(login);
    card->setContent(content);
    return card;
}

std::vector<ManagedApp> OnboardingSetupStep::shownApps() const
{
    // Eight apps give six rows, four give four, and an empty list gives none, so the end iterator
    // below never passes the end of the list.
    const std::size_t count = std::min<std::size_t>(content_.terminals.size(), shownAppCount);
    return {content_.terminals.begin(), content_.terminals.begin() + std::ptrdiff_t(count)};
}

void OnboardingSetupStep::rebuildRows()
{
    // Rows are keyed by bundle ID, the same key setContent compares. The lambda makes the row for
    // an app and reads its enabled state from content_, so content_ must be current before this
    // runs.
    rows_.sync(shownApps(), &ManagedApp::bundleID, [this](const ManagedApp& app) {
        auto* appRow = new OnboardingAppRow(app.bundleID, QString::fromStdString(app.name),
                                            content_.enabledBundleIDs.contains(app.bundleID), scheme_);
        // The ID is captured by value because `app` refers to an element of a list that does not
        // outlive this call, while the click comes later.
        connect(appRow, &QAbstractButton::clicked, this,
                [this, bundleID = app.bundleID] { onToggleTerminal_(bundleID); });
        return appRow;
    });
}

void OnboardingSetupStep::showContent()
{
    for (OnboardingAppRow* appRow : rows_.rows()) {
        appRow->setEnabledApp(content_.enabledBundleIDs.contains(appRow->bundleID()));
    }
    // Same order as the captions in makeShortcutsCard; the promote shortcut belongs to "Slot 1".
    // The pointers spare copying the strings and are used only within this call.
    const std::array<const std::string*, 4> labels{&content_.tileShortcut, &content_.zoomShortcut,
                                                   &content_.promoteShortcut, &content_.rotateShortcut};
    for (std::size_t index = 0; index < labels.size(); ++index) {
        shortcutBadges_[index]->setLabel(QString::fromStdString(*labels[index]));
    }
    launchAtLogin_->setOn(content_.launchAtLogin);
}

} // namespace corvella
