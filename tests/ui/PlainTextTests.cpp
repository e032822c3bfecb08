/*
 * Checks that text from outside reaches tool tips and menus literally. The two need different
 * treatment: a tool tip may be taken for rich text, whereas a menu title gives meaning to
 * ampersands and tabs.
 */
#include <gtest/gtest.h>

#include <QString>

#include "DesignTestSupport.h"
#include "ui/PlainText.h"

namespace corvella {
namespace {

// Screen, application and window names as a hostile or careless program
// may give them.
const QString outsideTexts[] = {
    QStringLiteral("<b>x</b><img src=/some/local.png width=600 height=400>"),
    QStringLiteral("Display <i>2</i>"),
    QStringLiteral("&lt;b&gt; escaped already"),
    QStringLiteral("Tom & Jerry's <Terminal>"),
    QStringLiteral("DELL U2720Q"),
};

TEST(PlainTextTest, AToolTipShowsOutsideTextAsItStands)
{
    for (const QString& text : outsideTexts) {
        // Compares what ends up displayed, not the returned string, which may contain escapes.
        EXPECT_EQ(test::shownAsAutomaticText(PlainText::toolTip(text)), text) << text.toStdString();
    }
}

TEST(PlainTextTest, AToolTipWithoutMarkupStaysAsItIs)
{
    // Escaping these would be wrong: a lone ampersand or less-than sign doesn't make Qt take the
    // text for markup, so entities would show up literally.
    for (const QString& text : {QStringLiteral("Corvella \u2014 Auto \u00B7 Adaptive Grid (2/6) on DELL U2720Q"),
                                QStringLiteral("Tom & Jerry"), QStringLiteral("a < b")}) {
        EXPECT_EQ(PlainText::toolTip(text), text) << text.toStdString();
    }
}

TEST(PlainTextTest, AMenuTitleMarksNoMnemonicAndStartsNoShortcutColumn)
{
    // Qt shows a doubled ampersand as one. Tags need no change, as menu titles are not rich text.
    EXPECT_EQ(PlainText::menuTitle(QStringLiteral("Main & Stack")), QStringLiteral("Main && Stack"));
    EXPECT_EQ(PlainText::menuTitle(QStringLiteral("Studio\tDisplay")), QStringLiteral("Studio Display"));
    EXPECT_EQ(PlainText::menuTitle(QStringLiteral("<b>Studio</b>")), QStringLiteral("<b>Studio</b>"));
}

} // namespace
} // namespace corvella
