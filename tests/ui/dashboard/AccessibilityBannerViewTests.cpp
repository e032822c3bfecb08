/*
 * Follows the banner that is shown while the store is not trusted: its texts, the command its
 * button sends, and its hiding once trust is there.
 */
#include <gtest/gtest.h>

#include "DashboardTestSupport.h"
#include "ui/dashboard/AccessibilityBannerView.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/design/PlainButton.h"

namespace corvella::test {
namespace {

class AccessibilityBanner : public DashboardTest {
protected:
    AccessibilityBanner() { useSample(PopoverViewMode::bento, LayoutPreset::adaptiveGrid, 3); }
};

TEST_F(AccessibilityBanner, WithoutAWindowManagerTheBannerSaysSoChecksAgainPerClickAndLeavesOnceOneRuns)
{
    store->setIsTrusted(false);
    const auto view = makeView();
    // The slot belongs to the body and is what hides or shows; the banner is the card inside it.
    AccessibilityBannerSlot& slot = view->body().accessibilityBanner();
    ASSERT_FALSE(slot.isHidden());
    AccessibilityBannerView& banner = cardIn<AccessibilityBannerView>(slot);
    QStringList texts;
    for (const DashboardLabel* label : banner.findChildren<DashboardLabel*>()) {
        texts << label->text();
    }
    EXPECT_EQ(texts, (QStringList{"No Window Manager Running", "Start an EWMH window manager to position windows."}));
    EXPECT_EQ(banner.enableButton().text(), QStringLiteral("Check Again"));

    clickCentre(banner.enableButton());
    clickCentre(banner.enableButton());
    // Each click sends one command, and the banner stays afterwards: only a new trusted value in
    // the store takes it away.
    EXPECT_EQ(delegate.calls, (Calls{"requestAccess()", "requestAccess()"}));
    settle();
    EXPECT_FALSE(slot.isHidden());

    store->setIsTrusted(true);
    settle();
    EXPECT_TRUE(slot.isHidden());
}

} // namespace
} // namespace corvella::test
