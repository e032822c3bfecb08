/*
 * Lays out the dashboard's bottom row: the gap picker at the left, then the two captioned
 * switches, a divider and the Settings and Quit buttons pushed to the right. The constructor hands
 * each control its starting value and its callback; user input leaves through those callbacks and
 * does not touch values_. New values come back through setValues, which stores them and lets
 * applyValues push them into the controls. The colour scheme takes a separate path, because button
 * looks and the divider hold or use colours worked out for one scheme.
 */
#include "ui/dashboard/DashboardFooterView.h"

#include <QHBoxLayout>
#include <QPainter>

#include <utility>

#include "state/ApplicationShortcuts.h"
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
constexpr int verticalPadding = 9;
constexpr int rowSpacing = 8;
// The gap picker and the "Auto" group stay at least 20 pixels apart: this 4 and one rowSpacing of
// 8 in the spacer item, plus the 8 the row itself adds.
constexpr int minimumSpacer = 4;
constexpr int switchSpacing = 5; // 4.5 points
constexpr QSizeF dividerSize{0.75, 14};

// The base both buttons start from. Fill and outline are the primary colour at 8% and 12% opacity,
// so they change with the scheme and a look is valid only for the scheme it was built with.
PlainButton::Look footerButtonLook(ColorScheme scheme)
{
    const QColor primary = SystemColors::primary(scheme);
    PlainButton::Look look;
    look.foreground = primary;
    look.shape = PlainButton::Shape::roundedRect;
    look.cornerRadius = 6;
    look.fill = SystemColors::withOpacity(primary, 0.08);
    look.outline = SystemColors::withOpacity(primary, 0.12);
    look.height = 22;
    return look;
}

} // namespace

DashboardFooterView::DashboardFooterView(Values values, Callbacks callbacks, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , values_(std::move(values))
    , scheme_(scheme)
{
    // The picker works in whole numbers while the gap is a double: roundedSelection converts on
    // the way in, and the lambda converts back, so choosing 8 calls onSelectGap with 8.0.
    gapPicker_ = new GlassSegmentedPicker<std::int64_t>(
        roundedSelection(values_.gapSize), numberOptions({0, 4, 8, 12}, QStringLiteral("pt")),
        [onSelect = std::move(callbacks.onSelectGap)](std::int64_t gap) { onSelect(double(gap)); }, scheme_);
    gapPicker_->setFixedWidth(gapPickerWidth);
    gapPicker_->setToolTip(QStringLiteral("Inner gap between tiled terminal panes"));
    const QColor active = CorvellaPalette::switchActive();
    automaticSwitch_ = new GlassSwitch(values_.isAutomatic, active, std::move(callbacks.onToggleAutomatic), scheme_);
    loginSwitch_ = new GlassSwitch(values_.launchAtLogin, active, std::move(callbacks.onToggleLaunchAtLogin), scheme_);
    // Only reserves the divider's place in the row; the footer's own paintEvent draws the line
    // there.
    divider_ = new QWidget;
    divider_->setFixedSize(1, int(dividerSize.height()));
    settingsButton_ = new PlainButton({}, settingsButtonLook(scheme_), std::move(callbacks.onOpenSettings));
    settingsButton_->setToolTip(QStringLiteral("Open Corvella Settings (") + PlatformText::keyLabel(settingsShortcut) +
                                QStringLiteral(")"));
    quitButton_ = new PlainButton(QStringLiteral("Quit"), quitButtonLook(scheme_), std::move(callbacks.onQuit));

    // The controls were created without a parent; adding them to this layout makes them children
    // of the footer, which then deletes them.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    row->setSpacing(rowSpacing);
    row->addWidget(gapPicker_, 0, Qt::AlignVCenter);
    // Spacer items take no row spacing of their own: the spacer's minimum and
    // the spacing on both of its sides.
    row->addSpacerItem(new QSpacerItem(minimumSpacer + rowSpacing, 0, QSizePolicy::MinimumExpanding));
    row->addWidget(switchGroup(QStringLiteral("Auto"), automaticSwitch_,
                               PlatformText::word(PlatformWord::automaticTilingToolTip)),
                   0, Qt::AlignVCenter);
    row->addWidget(
        switchGroup(QStringLiteral("Login"), loginSwitch_, QStringLiteral("Launch Corvella automatically at login")),
        0, Qt::AlignVCenter);
    row->addWidget(divider_, 0, Qt::AlignVCenter);
    row->addWidget(settingsButton_, 0, Qt::AlignVCenter);
    row->addWidget(quitButton_, 0, Qt::AlignVCenter);
}

// The tooltip sits on the group, so it also appears over the caption. The label is recorded in
// labels_, the list setColorScheme walks; a caption left out of it would keep its old colours.
QWidget* DashboardFooterView::switchGroup(const QString& caption, GlassSwitch* control, const QString& toolTip)
{
    auto* group = new QWidget;
    group->setToolTip(toolTip);
    QHBoxLayout* layout = BoxLayouts::row(switchSpacing, group);
    auto* label = new DashboardLabel(caption, {10.5, FontWeight::medium}, TextTone::secondary, scheme_);
    labels_.push_back(label);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    layout->addWidget(control, 0, Qt::AlignVCenter);
    return group;
}

void DashboardFooterView::setValues(const Values& values)
{
    if (values_ != values) {
        // Stored first, because applyValues reads values_ and takes no arguments.
        values_ = values;
        applyValues();
    }
}

void DashboardFooterView::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    scheme_ = scheme;
    for (DashboardLabel* label : labels_) {
        label->setColorScheme(scheme);
    }
    gapPicker_->setColorScheme(scheme);
    automaticSwitch_->setColorScheme(scheme);
    loginSwitch_->setColorScheme(scheme);
    // A look contains finished colours, so it is rebuilt for the new scheme rather than adjusted.
    settingsButton_->setLook(settingsButtonLook(scheme));
    quitButton_->setLook(quitButtonLook(scheme));
    // The divider is painted by the footer itself, so no child's update would recolour it.
    update();
}

PlainButton::Look DashboardFooterView::settingsButtonLook(ColorScheme scheme)
{
    PlainButton::Look look = footerButtonLook(scheme);
    look.symbol = "gearshape";
    look.symbolPoints = 11;
    look.width = 24;
    return look;
}

PlainButton::Look DashboardFooterView::quitButtonLook(ColorScheme scheme)
{
    PlainButton::Look look = footerButtonLook(scheme);
    look.textStyle = {10.5, FontWeight::semibold};
    look.horizontalPadding = 8.5;
    return look;
}

void DashboardFooterView::applyValues()
{
    gapPicker_->setSelection(roundedSelection(values_.gapSize));
    automaticSwitch_->setOn(values_.isAutomatic);
    loginSwitch_->setOn(values_.launchAtLogin);
}

// The divider is a 0.75-point line; its widget is one pixel wide.
void DashboardFooterView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The divider is a direct child, so its geometry is already in the footer's coordinates.
    // Antialiasing lets the 0.75 width show as a lighter line instead of snapping to whole pixels.
    const QRectF line(QPointF(divider_->geometry().topLeft()), dividerSize);
    painter.fillRect(line, SystemColors::withOpacity(SystemColors::primary(scheme_), 0.14));
}

} // namespace corvella
