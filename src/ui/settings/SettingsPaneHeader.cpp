/*
 * Stacks a rounded semibold title and a smaller secondary line in a column that takes the width it
 * is offered. The labels hold the text themselves, so the getters read it back from them and there
 * is no second copy to keep in step.
 */
#include "ui/settings/SettingsPaneHeader.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/design/PlainLabel.h"
#include "ui/design/SystemColors.h"
#include "ui/settings/SettingsText.h"

namespace corvella {

SettingsPaneHeader::SettingsPaneHeader(const QString& title, const QString& subtitle, ColorScheme scheme,
                                       QWidget* parent)
    : QWidget(parent)
    , title_(PlainLabel::make(title, {{17, FontWeight::semibold, FontDesign::rounded}, SystemColors::primary(scheme)}))
    , subtitle_(PlainLabel::make(
          subtitle, {{11.5, FontWeight::regular, FontDesign::standard}, SystemColors::secondary(scheme), true}))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->setSpacing(3);
    layout->addWidget(title_);
    layout->addWidget(subtitle_);
    // Vertically the size hint is the least height, so a layout short of room does not squeeze the
    // text.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QString SettingsPaneHeader::title() const { return title_->text(); }
QString SettingsPaneHeader::subtitle() const { return subtitle_->text(); }

} // namespace corvella
