#pragma once

#include <QString>

// Outside text (screen names, application names, window titles) in the
// places where Qt would read markup in it.

namespace corvella::PlainText {

// A tool tip that shows `text` as it stands. Qt shows a tool tip that looks
// like markup as rich text, so that a screen named "<img src=...>" would load
// a local image: such a text goes as escaped markup that cannot wrap. Any
// other text stays as it is, since tray hosts that draw the tool tip
// themselves read it as plain text.
QString toolTip(const QString& text);

// A menu title that shows `text` as it stands: Qt reads '&' as the mark of a
// mnemonic and a tab as the start of the shortcut column.
QString menuTitle(const QString& text);

} // namespace corvella::PlainText
