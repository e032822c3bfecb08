/*
 * Rewrites text so that tool tips and menus show its characters literally.
 */
#include "ui/PlainText.h"

#include <QTextDocument>

namespace corvella {

QString PlainText::toolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

QString PlainText::menuTitle(const QString& text)
{
    QString title = text;
    // Qt draws a doubled ampersand as one, so "R&D" becomes "R&&D" and shows as "R&D".
    title.replace(QLatin1Char('&'), QLatin1String("&&"));
    title.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return title;
}

} // namespace corvella
