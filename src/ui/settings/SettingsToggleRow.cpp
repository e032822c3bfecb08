/*
 * Places a title over its explanation with a switch beside them, and passes reads and writes on to
 * those three child widgets, which hold all the state the row has. The toggle callback is moved
 * straight into the switch, so a tap does not pass through the row.
 */
#include "ui/settings/SettingsToggleRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/BoxLayouts.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/GlassSwitch.h"
#include "ui/design/PlainLabel.h"
#include "ui/settings/SettingsText.h"

namespace corvella {

namespace {

// Between the texts and the switch: the row's spacing on both sides of a
// spacer of at least 8.
constexpr int textToSwitchSpacing = 10 + 8 + 10;

} // namespace

SettingsToggleRow::SettingsToggleRow(const QString& title, const QString& subtitle, bool isOn,
                                     std::function<void()> onToggle, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , title_(PlainLabel::make(title, SettingsText::settingTitle(scheme)))
    , subtitle_(PlainLabel::make(subtitle, SettingsText::settingDetail(scheme)))
    , switch_(new GlassSwitch(isOn, CorvellaPalette::switchActive(), std::move(onToggle), scheme))
{
    QVBoxLayout* texts = BoxLayouts::column(2);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);

    QHBoxLayout* layout = BoxLayouts::row(-1, this);
    layout->setSpacing(textToSwitchSpacing);
    // The stretch of 1 gives spare width to the texts, and the switch with 0 keeps its own size at
    // the trailing end.
    layout->addLayout(texts, 1);
    layout->addWidget(switch_, 0, Qt::AlignVCenter);
}

QString SettingsToggleRow::title() const { return title_->text(); }
void SettingsToggleRow::setTitle(const QString& title) { title_->setText(title); }
QString SettingsToggleRow::subtitle() const { return subtitle_->text(); }
bool SettingsToggleRow::isOn() const { return switch_->isOn(); }
// Changes what the switch shows; the pane calls it with the stored value.
void SettingsToggleRow::setOn(bool isOn) { switch_->setOn(isOn); }

} // namespace corvella
