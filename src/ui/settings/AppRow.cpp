/*
 * Builds one settings row for an app, with its icon, name, badges, identifier, switch and, for a
 * custom app, a remove button. The constructor creates and arranges the widgets, then calls
 * setState, which later updates go through as well. The row keeps the last app and state it was
 * given: the button and switch hand a copy of that app to their callbacks, and painting reads the
 * state to decide on a background.
 */
#include "ui/settings/AppRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "ui/BoxLayouts.h"
#include "ui/PlatformText.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/GlassSwitch.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SystemColors.h"
#include "ui/settings/AppRowIcon.h"
#include "ui/settings/SettingsLayout.h"

namespace corvella {

namespace {

constexpr double rowCornerRadius = 8.5;
constexpr double dimmedIconOpacity = 0.42;

// The badges share the settings pill's look with smaller text and padding; callers choose only the
// text colour, weight and fill.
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
    // The dot and the translucent fill keep this emerald in both appearances. Only the text
    // changes to the light variant.
    const QColor emerald = CorvellaPalette::emerald().base;
    PlainButton::Look look = badgeLook(ColorSchemes::pick(scheme, emerald, CorvellaPalette::emeraldLight().base),
                                 FontWeight::semibold, SystemColors::withOpacity(emerald, 0.14));
    look.dot = emerald;
    look.dotDiameter = 5;
    look.spacing = 3;
    return look;
}

} // namespace

QString AppRow::categoryTitle(AppCategory category)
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
    // Reached only by a value outside the listed categories. Having no default label lets a
    // compiler warn when a new category is not handled above.
    return {};
}

AppRow::AppRow(const ManagedApp& app, std::function<void(const ManagedApp&)> onRemove,
               std::function<void(const ManagedApp&)> onToggle, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , app_(app)
    , scheme_(scheme)
    , icon_(new AppRowIcon(app.bundleID, scheme))
    , name_(PlainLabel::make(QString::fromStdString(app.name),
                                {{12, FontWeight::semibold, FontDesign::standard}, SystemColors::primary(scheme)}))
    , categoryBadge_(PlainButton::badge(categoryTitle(app.category),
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
    // Takes the spare width, so the badges stay next to the name.
    nameLine->addStretch(1);
    QVBoxLayout* texts = BoxLayouts::column(2);
    texts->addLayout(nameLine);
    texts->addWidget(bundleID_);

    // Installing the layout on the row makes the row the parent of the widgets added through it
    // and its nested layouts, so they are deleted with the row.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 6, 9, 6);
    layout->setSpacing(10);
    layout->addWidget(icon_, 0, Qt::AlignVCenter);
    // The stretch gives the texts the spare width and pushes the button and switch to the right
    // edge.
    layout->addLayout(texts, 1);
    // Decided once, at construction: setState neither adds nor removes this button, so
    // removeButton_ is assigned only for a custom app.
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
        // Copied so that the callback's argument stays unchanged even if the toggle leads back to
        // setState, which overwrites app_.
        const ManagedApp toggled = app_;
        onToggle(toggled);
    });
    layout->addWidget(switch_, 0, Qt::AlignVCenter);
    // Comes last because it uses the widgets made above. The row starts from a default state until
    // its owner sets another.
    setState(app, {});
}

// Does not touch the identifier label or the icon's app, which the constructor fixed, so the app
// passed here must have the same bundle ID as before.
void AppRow::setState(const ManagedApp& app, const AppRowState& state)
{
    app_ = app;
    state_ = state;
    name_->setText(QString::fromStdString(app.name));
    categoryBadge_->setText(categoryTitle(app.category));
    runningBadge_->setVisible(state.isRunning);
    // At most one of the two badges shows, and running wins: an app both running and installed
    // reads "Running", one that is neither has no badge.
    installedBadge_->setVisible(!state.isRunning && state.isInstalled);
    // An app that is enabled but not installed keeps full opacity; only one that is neither drops
    // to 0.42.
    icon_->setOpacity(state.isInstalled || state.isEnabled ? 1 : dimmedIconOpacity);
    switch_->setOn(state.isEnabled);
    // The background depends on the enabled state, which no child widget repaints for the row.
    update();
}

QString AppRow::statusText() const
{
    // isHidden tells what setState chose even before the window is shown, whereas isVisible would
    // be false until then.
    if (!runningBadge_->isHidden()) {
        return runningBadge_->text();
    }
    return installedBadge_->isHidden() ? QString() : installedBadge_->text();
}

QString AppRow::categoryText() const { return categoryBadge_->text(); }
double AppRow::iconOpacity() const { return icon_->opacity(); }

void AppRow::paintEvent(QPaintEvent*)
{
    // A disabled row has no background of its own, so what lies behind it shows through.
    if (!state_.isEnabled) {
        return;
    }
    SettingsLayout::paintRowBackground(
        *this, rowCornerRadius,
        SystemColors::withOpacity(SystemColors::primary(scheme_), scheme_ == ColorScheme::dark ? 0.055 : 0.045));
}

} // namespace corvella
