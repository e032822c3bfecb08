/*
 * Builds four cards once and afterwards only updates their widgets from the store. Clicks go to
 * the store's delegate, and each change the store reports runs refresh, which reads all the shown
 * values again. The exception is the reset button: its armed state lives in the pane, is drawn by
 * refreshReset and is left alone by refresh. Most widgets are created with empty texts or
 * placeholder looks, so both refreshes must run once after the cards exist.
 */
#include "ui/settings/GeneralSettingsPane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <variant>

#include "state/CorvellaStore.h"
#include "ui/BoxLayouts.h"
#include "ui/PlatformText.h"
#include "ui/design/BentoGlassCard.h"
#include "ui/design/CorvellaEmblemBadge.h"
#include "ui/design/CorvellaHairline.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/PlainButton.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/StatusDot.h"
#include "ui/design/SystemColors.h"
#include "ui/settings/SettingsColors.h"
#include "ui/settings/SettingsLayout.h"
#include "ui/settings/SettingsPaneHeader.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/SettingsToggleRow.h"

namespace corvella {

namespace {

// The switch has no default, so compilers that check enum switches can warn when a style is added
// without a label. A value outside the three cases gets an empty label.
QString menuBarStyleLabel(MenuBarIconStyle style)
{
    switch (style) {
    case MenuBarIconStyle::liveGrid:
        return QStringLiteral("Grid");
    case MenuBarIconStyle::statusDot:
        return QStringLiteral("Dot");
    case MenuBarIconStyle::minimal:
        return QStringLiteral("Icon");
    }
    return {};
}

// Takes no colour scheme: the button is white on emerald in light and dark alike.
PlainButton::Look downloadButtonLook()
{
    PlainButton::Look look = SettingsLayout::pill();
    look.textStyle = {10.5, FontWeight::semibold, FontDesign::standard};
    look.foreground = Qt::white;
    look.fill = CorvellaPalette::emerald().base;
    look.fillEnd = CorvellaPalette::emerald().deep;
    look.horizontalPadding = 10;
    look.verticalPadding = 5;
    return look;
}

// With access granted the button is a quiet blue pill for an optional test. Without it, the button
// becomes a slightly larger orange one, since access is then what the user has to deal with first.
PlainButton::Look accessibilityButtonLook(bool isTrusted, ColorScheme scheme)
{
    PlainButton::Look look = SettingsLayout::pill();
    if (isTrusted) {
        look.textStyle = {10.5, FontWeight::semibold, FontDesign::standard};
        look.foreground = CorvellaPalette::accentTextBlue(scheme);
        look.fill = CorvellaPalette::selectionBlueFill(scheme);
        look.horizontalPadding = 9;
        look.verticalPadding = 4.5;
    } else {
        look.textStyle = {11, FontWeight::semibold, FontDesign::standard};
        look.foreground = Qt::white;
        look.fill = SystemColors::orange(scheme);
        look.horizontalPadding = 10;
        look.verticalPadding = 5;
    }
    return look;
}

// Arming inverts the colours: red text on a 12 percent red fill becomes white text on solid red,
// so the second press looks different from the first.
PlainButton::Look resetButtonLook(bool isArmed, ColorScheme scheme)
{
    const QColor red = SettingsColors::red(scheme);
    PlainButton::Look look = SettingsLayout::pill();
    look.textStyle = {11, FontWeight::semibold, FontDesign::standard};
    look.foreground = isArmed ? QColor(Qt::white) : red;
    look.fill = isArmed ? red : SystemColors::withOpacity(red, 0.12);
    look.horizontalPadding = 10;
    look.verticalPadding = 5;
    return look;
}

} // namespace

// The cards come first because refresh and refreshReset use their widgets without null checks.
// Connecting with the pane as context ends the updates when the pane is destroyed.
GeneralSettingsPane::GeneralSettingsPane(CorvellaStore& store, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , scheme_(scheme)
{
    QVBoxLayout* layout = BoxLayouts::column(14, this);
    layout->addWidget(new SettingsPaneHeader(QStringLiteral("General & Diagnostics"),
                                             PlatformText::word(PlatformWord::generalPaneSubtitle), scheme));
    layout->addWidget(makeIdentityCard());
    layout->addWidget(makeUpdatesCard());
    layout->addWidget(makeSystemCard());
    layout->addWidget(makeHealthCard());
    connect(&store_, &CorvellaStore::changed, this, [this] { refresh(); });
    refresh();
    refreshReset();
}

// Visits the status with one overload for each state, so a state added to the variant without a
// caption fails to compile. For an app version of 1.2.0, Idle gives "Current version: v1.2.0".
// UpToDate and Available use the version carried by the status instead, and Failed shows its
// message unchanged.
QString GeneralSettingsPane::updateStatusCaption(const UpdateCheckStatus& status, const std::string& appVersion)
{
    struct Caption {
        // Holding a reference is enough, since the visitor is used up before the function returns.
        const std::string& appVersion;
        QString operator()(const UpdateCheckStatus::Idle&) const
        {
            return QStringLiteral("Current version: v") + QString::fromStdString(appVersion);
        }
        QString operator()(const UpdateCheckStatus::Checking&) const { return QStringLiteral("Checking for updates…"); }
        QString operator()(const UpdateCheckStatus::UpToDate& upToDate) const
        {
            return QStringLiteral("Corvella v") + QString::fromStdString(upToDate.currentVersion) +
                QStringLiteral(" is up to date.");
        }
        QString operator()(const UpdateCheckStatus::Available& available) const
        {
            return QStringLiteral("Corvella v") + QString::fromStdString(available.version) +
                QStringLiteral(" is available to download.");
        }
        QString operator()(const UpdateCheckStatus::Failed& failed) const
        {
            return QString::fromStdString(failed.message);
        }
    };
    return std::visit(Caption{appVersion}, status.state);
}

// Only a count of exactly 1 takes the singular: 1 ends in "1 running app process.", while 0 and 3
// end in "0 running app processes." and "3 running app processes."
QString GeneralSettingsPane::observerSentence(int processCount)
{
    return PlatformText::word(PlatformWord::observersActiveDetail) + QString::number(processCount) +
        QStringLiteral(" running app process") + (processCount == 1 ? QString() : QStringLiteral("es")) +
        QStringLiteral(".");
}

QWidget* GeneralSettingsPane::makeIdentityCard()
{
    auto* content = new QWidget;
    QHBoxLayout* layout = BoxLayouts::row(12, content);
    layout->addWidget(new CorvellaEmblemBadge(40), 0, Qt::AlignVCenter);
    // Left empty here, because refresh writes the platform's line and the app version into it.
    identityLine_ = PlainLabel::make(
        {}, {{11, FontWeight::regular, FontDesign::standard}, SystemColors::secondary(scheme_), true});
    QLabel* name = PlainLabel::make(QStringLiteral("Corvella"),
                                       {{15, FontWeight::bold, FontDesign::rounded}, SystemColors::primary(scheme_)});
    layout->addLayout(BoxLayouts::column(3, {name, identityLine_}), 1);
    welcomeButton_ = new PlainButton(QStringLiteral("Welcome Guide…"), SettingsLayout::neutralPill(11, 5.5, scheme_));
    connect(welcomeButton_, &QAbstractButton::clicked, this, [this] {
        if (CorvellaActionDelegate* delegate = store_.delegate()) {
            delegate->triggerOpenOnboarding();
        }
    });
    layout->addWidget(welcomeButton_, 0, Qt::AlignVCenter);

    return SettingsLayout::card(CorvellaPalette::brand().base, scheme_, content, 13);
}

// Puts both buttons in the same row, although refresh shows just one of them at a time: the check
// button, or the download button once an update is available.
QWidget* GeneralSettingsPane::makeUpdatesCard()
{
    auto* content = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(10, content);
    layout->addWidget(SettingsText::sectionLabel(QStringLiteral("SOFTWARE UPDATE"), scheme_));

    updateCaption_ = PlainLabel::make({}, SettingsText::settingDetail(scheme_));
    updateButton_ = new PlainButton({}, SettingsLayout::neutralPill(10.5, 5, scheme_));
    connect(updateButton_, &QAbstractButton::clicked, this, [this] { pressUpdateButton(); });
    downloadButton_ = new PlainButton({}, downloadButtonLook());
    connect(downloadButton_, &QAbstractButton::clicked, this, [this] {
        // The status is read again at the click rather than captured when the button was made, so
        // the URL belongs to the update the store knows now. In any other state the click does
        // nothing.
        const auto* available = std::get_if<UpdateCheckStatus::Available>(&store_.updateStatus().state);
        CorvellaActionDelegate* delegate = store_.delegate();
        if (available != nullptr && delegate != nullptr) {
            delegate->triggerOpenUpdateDownload(available->downloadURL);
        }
    });
    QHBoxLayout* row = BoxLayouts::row(10);
    QLabel* title = PlainLabel::make(QStringLiteral("Software Updates"), SettingsText::settingTitle(scheme_));
    row->addLayout(BoxLayouts::column(2, {title, updateCaption_}), 1);
    row->addWidget(updateButton_, 0, Qt::AlignVCenter);
    row->addWidget(downloadButton_, 0, Qt::AlignVCenter);
    layout->addLayout(row);

    return SettingsLayout::card(CorvellaPalette::emerald().base, scheme_, content);
}

QWidget* GeneralSettingsPane::makeSystemCard()
{
    auto* content = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(10, content);
    layout->addWidget(SettingsText::sectionLabel(PlatformText::word(PlatformWord::systemSectionTitle), scheme_));
    // Each switch in this card starts from the store's value, and its callback requests the
    // opposite of what the store holds at that moment. The store therefore decides what is set,
    // and refresh brings the switch back in line with it.
    launchAtLoginRow_ = new SettingsToggleRow(
        QStringLiteral("Launch at Login"), PlatformText::word(PlatformWord::launchAtLoginSubtitle),
        store_.launchAtLogin(),
        [this] {
            if (CorvellaActionDelegate* delegate = store_.delegate()) {
                delegate->triggerSetLaunchAtLogin(!store_.launchAtLogin());
            }
        },
        scheme_);
    layout->addWidget(launchAtLoginRow_);
    layout->addWidget(new CorvellaHairline(scheme_));

    std::vector<SegmentedOption<MenuBarIconStyle>> options;
    // The segments follow the order of allMenuBarIconStyles, so a style added to that list appears
    // here without a change to this loop, though it still needs its own label.
    for (MenuBarIconStyle style : allMenuBarIconStyles()) {
        options.push_back({style, menuBarStyleLabel(style)});
    }
    // Unlike the switches, the picker passes the chosen style itself, so the request does not
    // depend on the store's current value.
    menuBarStylePicker_ = new GlassSegmentedPicker<MenuBarIconStyle>(
        store_.menuBarStyle(), std::move(options),
        [this](const MenuBarIconStyle& style) {
            if (CorvellaActionDelegate* delegate = store_.delegate()) {
                delegate->triggerSetMenuBarStyle(style);
            }
        },
        scheme_);
    menuBarStylePicker_->setFixedWidth(150);
    // The row's default spacing of 8 on both sides of a spacer of at least 8.
    QHBoxLayout* appearance = BoxLayouts::row(8 + 8 + 8);
    QLabel* title = PlainLabel::make(PlatformText::word(PlatformWord::iconStyleTitle), SettingsText::settingTitle(scheme_));
    QLabel* detail = PlainLabel::make(QStringLiteral("Live mini-grid, status dot, or minimal monochrome icon"),
                                         SettingsText::settingDetail(scheme_));
    appearance->addLayout(BoxLayouts::column(2, {title, detail}), 1);
    appearance->addWidget(menuBarStylePicker_, 0, Qt::AlignVCenter);
    layout->addLayout(appearance);
    layout->addWidget(new CorvellaHairline(scheme_));

    paneCounterRow_ = new SettingsToggleRow(
        PlatformText::word(PlatformWord::showCountTitle),
        QStringLiteral("Display live tiled count (e.g. 6/6) next to the mini-grid icon"), store_.showMenuBarCount(),
        [this] {
            if (CorvellaActionDelegate* delegate = store_.delegate()) {
                delegate->triggerSetShowMenuBarCount(!store_.showMenuBarCount());
            }
        },
        scheme_);
    layout->addWidget(paneCounterRow_);

    return SettingsLayout::card(CorvellaPalette::emerald().base, scheme_, content);
}

QWidget* GeneralSettingsPane::makeHealthCard()
{
    auto* content = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(9, content);
    layout->addWidget(SettingsText::sectionLabel(QStringLiteral("HEALTH & DIAGNOSTICS"), scheme_));
    layout->addWidget(makeAccessibilityRow());
    layout->addWidget(new CorvellaHairline(scheme_));
    layout->addWidget(makeResetRow());

    // Kept in a member because refresh changes the card's accent with the access state: emerald
    // when granted, crimson when not.
    healthCard_ = SettingsLayout::card(CorvellaPalette::emerald().base, scheme_, content);
    return healthCard_;
}

// The dot's colour and the button's look given here are placeholders. Title, detail, button text
// and the final colours all come from refresh, so a change of access while the pane is open
// changes the whole row together.
QWidget* GeneralSettingsPane::makeAccessibilityRow()
{
    auto* row = new QWidget;
    QHBoxLayout* layout = BoxLayouts::row(10, row);
    accessibilityDot_ = new StatusDot(8, CorvellaPalette::emerald().base);
    accessibilityTitle_ =
        PlainLabel::make({}, {{12, FontWeight::semibold, FontDesign::standard}, SystemColors::primary(scheme_)});
    accessibilityDetail_ = PlainLabel::make({}, SettingsText::settingDetail(scheme_));
    accessibilityButton_ = new PlainButton({}, accessibilityButtonLook(true, scheme_));
    connect(accessibilityButton_, &QAbstractButton::clicked, this, [this] { pressAccessibilityButton(); });
    layout->addWidget(accessibilityDot_, 0, Qt::AlignVCenter);
    layout->addLayout(BoxLayouts::column(2, {accessibilityTitle_, accessibilityDetail_}), 1);
    layout->addWidget(accessibilityButton_, 0, Qt::AlignVCenter);
    return row;
}

QWidget* GeneralSettingsPane::makeResetRow()
{
    auto* row = new QWidget;
    QHBoxLayout* layout = BoxLayouts::row(-1, row);
    QLabel* title = PlainLabel::make(QStringLiteral("Reset Preferences"), SettingsText::settingTitle(scheme_));
    QLabel* detail =
        PlainLabel::make(QStringLiteral("Restore default layouts, gaps, shortcuts, and display profiles"),
                            SettingsText::settingDetail(scheme_));
    layout->addLayout(BoxLayouts::column(1, {title, detail}), 1);
    // The text is set by refreshReset, which alone decides between the armed and the disarmed
    // wording.
    resetButton_ = new PlainButton({}, resetButtonLook(false, scheme_));
    connect(resetButton_, &QAbstractButton::clicked, this, [this] { pressReset(); });
    layout->addWidget(resetButton_, 0, Qt::AlignVCenter);
    return row;
}

// Needs no check for a running search, since refresh disables the button while the status is
// Checking. The result arrives as a change of the store.
void GeneralSettingsPane::pressUpdateButton()
{
    if (CorvellaActionDelegate* delegate = store_.delegate()) {
        delegate->triggerCheckForUpdates();
    }
}

// One button with two jobs, chosen by the access state at the moment of the click: it tests the
// HUD when access is granted and requests access when it is not.
void GeneralSettingsPane::pressAccessibilityButton()
{
    CorvellaActionDelegate* delegate = store_.delegate();
    if (delegate == nullptr) {
        return;
    }
    if (store_.isTrusted()) {
        delegate->triggerTestHUD();
    } else {
        delegate->requestAccess();
    }
}

// Takes two presses. With confirmReset_ false, the first press only sets it, and the button reads
// "Confirm Reset"; the second clears it and requests the reset. Store changes in between do not
// disarm it. The second press disarms even when there is no delegate to carry out the reset.
void GeneralSettingsPane::pressReset()
{
    if (!confirmReset_) {
        confirmReset_ = true;
        refreshReset();
        return;
    }
    // Disarmed first, so the pane shows the restored values disarmed.
    confirmReset_ = false;
    refreshReset();
    if (CorvellaActionDelegate* delegate = store_.delegate()) {
        delegate->triggerResetAllPreferences();
    }
}

// Rewrites everything that depends on the store without comparing old and new values, so it can
// run at any time after the cards are built and in any state of the store.
void GeneralSettingsPane::refresh()
{
    identityLine_->setText(PlatformText::word(PlatformWord::identityLine) +
                           QString::fromStdString(store_.appVersionString()));

    const UpdateCheckStatus& status = store_.updateStatus();
    updateCaption_->setText(updateStatusCaption(status, store_.appVersionString()));
    // The three kinds of status lead to different buttons. Available shows only the download
    // button; Checking shows the check button disabled, reading "Checking…"; Idle, UpToDate and
    // Failed show it enabled, so a failed check can be tried again.
    const auto* available = std::get_if<UpdateCheckStatus::Available>(&status.state);
    const bool checking = std::holds_alternative<UpdateCheckStatus::Checking>(status.state);
    downloadButton_->setVisible(available != nullptr);
    // Only the Available state carries a version to name. In the other states the button is
    // hidden, so its old text does no harm.
    if (available != nullptr) {
        downloadButton_->setText(QStringLiteral("Download v") + QString::fromStdString(available->version));
    }
    updateButton_->setVisible(available == nullptr);
    updateButton_->setText(checking ? QStringLiteral("Checking…") : QStringLiteral("Check for Updates"));
    updateButton_->setEnabled(!checking);

    launchAtLoginRow_->setOn(store_.launchAtLogin());
    menuBarStylePicker_->setSelection(store_.menuBarStyle());
    paneCounterRow_->setOn(store_.showMenuBarCount());

    // Read once, so the card's accent, the dot, the texts and the button below cannot disagree
    // within one refresh.
    const bool trusted = store_.isTrusted();
    healthCard_->setAccent(trusted ? CorvellaPalette::emerald().base : CorvellaPalette::crimson().base);
    accessibilityDot_->setColor(trusted ? CorvellaPalette::emerald().base : CorvellaPalette::crimson().base);
    accessibilityTitle_->setText(
        PlatformText::word(trusted ? PlatformWord::accessGrantedHealthTitle : PlatformWord::accessRequiredTitle));
    // The number of observers is shown only with access granted; without it the line explains the
    // missing access instead.
    accessibilityDetail_->setText(trusted ? observerSentence(store_.activeObserverCount())
                                          : PlatformText::word(PlatformWord::accessRequiredHealthDetail));
    accessibilityButton_->setText(trusted ? QStringLiteral("Test HUD")
                                          : PlatformText::word(PlatformWord::requestAccessButton));
    accessibilityButton_->setLook(accessibilityButtonLook(trusted, scheme_));
}

// Must follow each change of confirmReset_, since refresh does not draw the reset button.
void GeneralSettingsPane::refreshReset()
{
    resetButton_->setText(confirmReset_ ? QStringLiteral("Confirm Reset") : QStringLiteral("Reset All…"));
    resetButton_->setLook(resetButtonLook(confirmReset_, scheme_));
}

// These three return what the labels show, which is the state at the last refresh, instead of
// working it out again from the store.
QString GeneralSettingsPane::updateCaption() const { return updateCaption_->text(); }
QString GeneralSettingsPane::accessibilityTitle() const { return accessibilityTitle_->text(); }
QString GeneralSettingsPane::accessibilityDetail() const { return accessibilityDetail_->text(); }

} // namespace corvella
