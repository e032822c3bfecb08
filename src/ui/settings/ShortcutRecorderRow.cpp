/*
 * Turns three facts about a hot-key action (its combination, a conflict, a running recording) into
 * a title, a detail line and a styled pill. After construction setState is the one place that
 * changes what the row shows, and it passes the same facts to pillLook for the style. A click
 * changes nothing in the row itself: it calls the begin or the stop callback, and the new look
 * comes with the owner's next setState.
 */
#include "ui/settings/ShortcutRecorderRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/BoxLayouts.h"
#include "ui/PlatformText.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/PlainButton.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SystemColors.h"
#include "ui/settings/SettingsLayout.h"
#include "ui/settings/SettingsText.h"

namespace corvella {

namespace {

// Recording wins over the other two facts. Otherwise the binding picks the text colour and the
// conflict picks the outline, independently: an unbound action in conflict gets secondary text
// inside an orange outline.
PlainButton::Look pillLook(bool isBound, bool hasConflict, bool isRecording, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme);
    PlainButton::Look look = SettingsLayout::pill();
    look.shape = PlainButton::Shape::roundedRect;
    look.cornerRadius = 7;
    look.minimumTextWidth = 108;
    look.horizontalPadding = 10;
    look.height = 26;
    if (isRecording) {
        look.textStyle = {11, FontWeight::semibold, FontDesign::standard};
        look.foreground = CorvellaPalette::accentTextBlue(scheme);
        look.fill = CorvellaPalette::selectionBlueFill(scheme);
        look.outline = CorvellaPalette::brand().base;
        look.outlineWidth = 1.25;
    } else {
        look.textStyle = {11, FontWeight::semibold, FontDesign::monospaced};
        look.foreground = isBound ? primary : SystemColors::secondary(scheme);
        look.fill = SystemColors::withOpacity(primary, dark ? 0.08 : 0.065);
        look.outline = hasConflict ? SystemColors::withOpacity(SystemColors::orange(scheme), 0.65)
                                    : SystemColors::withOpacity(primary, 0.13);
        look.outlineWidth = 0.75;
    }
    return look;
}

} // namespace

QString shortcutTitle(HotKeyAction action)
{
    // There is no default label, so a compiler that checks switches over enums can point out an
    // action added without a title. A value outside the enumerators gives an empty title.
    switch (action) {
    case HotKeyAction::tile:
        return QStringLiteral("Tile Windows");
    case HotKeyAction::zoom:
        return QStringLiteral("Zoom / Restore Active");
    case HotKeyAction::promote:
        return QStringLiteral("Promote Active to Slot 1");
    case HotKeyAction::rotate:
        return QStringLiteral("Rotate Slots Clockwise");
    case HotKeyAction::rotateCounterClockwise:
        return QStringLiteral("Rotate Slots Counter-Clockwise");
    case HotKeyAction::cycleLayout:
        return QStringLiteral("Cycle Layout Preset");
    case HotKeyAction::toggleAuto:
        return QStringLiteral("Toggle Automatic Retiling");
    }
    return {};
}

ShortcutRecorderRow::ShortcutRecorderRow(HotKeyAction action, std::function<void()> onBeginRecording,
                                         std::function<void()> onStopRecording, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , action_(action)
    , scheme_(scheme)
    , title_(PlainLabel::make(shortcutTitle(action),
                                 {{12, FontWeight::semibold, FontDesign::standard}, SystemColors::primary(scheme)}))
    , defaultText_(
          PlainLabel::make(QStringLiteral("Default: ") + PlatformText::keyLabel(defaultCombo(action)),
                              {{10, FontWeight::regular, FontDesign::monospaced}, SystemColors::secondary(scheme)}))
    , conflictLine_(new QWidget)
    , conflictText_(
          PlainLabel::make(PlatformText::word(PlatformWord::shortcutRefused),
                              {{9.5, FontWeight::regular, FontDesign::standard}, SystemColors::orange(scheme), true}))
    , pill_(new PlainButton({}, pillLook(true, false, false, scheme)))
{
    QHBoxLayout* conflict = BoxLayouts::row(4, conflictLine_);
    conflict->addWidget(SettingsText::symbol("exclamationmark.triangle.fill", 9.5, SystemColors::orange(scheme)));
    conflict->addWidget(conflictText_, 1);

    QVBoxLayout* texts = BoxLayouts::column(2);
    texts->addWidget(title_);
    texts->addWidget(defaultText_);
    texts->addWidget(conflictLine_);

    // The widgets made without a parent above become children of the row once their layouts join
    // this one, and are deleted with it.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(10);
    layout->addLayout(texts, 1);
    layout->addWidget(pill_, 0, Qt::AlignVCenter);
    connect(pill_, &QAbstractButton::clicked, this,
            [this, onBegin = std::move(onBeginRecording), onStop = std::move(onStopRecording)] {
                // Read at the time of the click, so this one connection serves both to start and
                // to stop, following the last setState.
                if (isRecording_) {
                    onStop();
                } else {
                    onBegin();
                }
            });
    // Shows the default combination until the owner passes the real binding.
    setState(defaultCombo(action), false, false);
}

// The pill's text goes by priority: the prompt while recording, even if a combination is bound,
// then the combination, then "Not Set". The conflict line does not depend on recording, so the
// warning can stand beside the prompt.
void ShortcutRecorderRow::setState(std::optional<KeyCombo> combo, bool hasConflict, bool isRecording)
{
    isRecording_ = isRecording;
    // The two lines get opposite visibility, so exactly one of them takes up room under the title.
    defaultText_->setVisible(!hasConflict);
    conflictLine_->setVisible(hasConflict);
    QString text = QStringLiteral("Not Set");
    if (isRecording) {
        text = QStringLiteral("Press shortcut…");
    } else if (combo) {
        text = PlatformText::keyLabel(*combo);
    }
    pill_->setText(text);
    pill_->setLook(pillLook(combo.has_value(), hasConflict, isRecording, scheme_));
}

QString ShortcutRecorderRow::title() const { return title_->text(); }

QString ShortcutRecorderRow::detailText() const
{
    // isHidden reads the flag that setState set on the line itself. isVisible would also be false
    // while a parent is hidden, and a conflict would then go unreported.
    return conflictLine_->isHidden() ? defaultText_->text() : conflictText_->text();
}

} // namespace corvella
