// The screen list as the layout core sees it.

#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DesktopFixture.h"
#include "windows/DisplayBridge.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The menu-bar strip makes visibleFrame 32 points shorter than frame (982 against 950), so a
// bridge that swapped the two would be caught.
const Screen laptop{.displayNumber = 1,
                    .name = "Built-in Display",
                    .connectorName = "eDP-1",
                    .frame = {0, 0, 1512, 982},
                    .visibleFrame = {0, 0, 1512, 950},
                    .uuid = "1E6D5F2A-0000-4000-8000-000000000001",
                    .builtIn = true};
// No uuid and no builtIn are given, so its DisplayInfo is expected with std::nullopt and false in
// their place.
const Screen external{.displayNumber = 7,
                      .name = "DELL U2720Q",
                      .connectorName = "DP-2",
                      .frame = {1512, -200, 2560, 1440},
                      .visibleFrame = {1512, -200, 2560, 1415}};
// The bridge takes a display's id from displayNumber, so this screen has nothing to be identified
// by and must be dropped.
const Screen unnumbered{.displayNumber = std::nullopt, .name = "Sidecar", .frame = {-1024, 0, 1024, 768}};

using DisplayBridgeTest = DesktopTest;

TEST_F(DisplayBridgeTest, DescribesNumberedScreensInOrderWithTheFirstPrimary)
{
    // The screen without a number sits in the middle, which shows that dropping it leaves the
    // order of the others, 1 then 7, as it was.
    desktop->setScreens({laptop, unnumbered, external});

    EXPECT_THAT(DisplayBridge::currentDisplays(*platform.screens),
                ElementsAre(DisplayInfo{1, laptop.uuid, "Built-in Display", laptop.frame, laptop.visibleFrame, true,
                                        true, "eDP-1"},
                            DisplayInfo{7, std::nullopt, "DELL U2720Q", external.frame, external.visibleFrame, false,
                                        false, "DP-2"}));
}

TEST_F(DisplayBridgeTest, LeavesOutAnUnnumberedFirstScreenAndItsPrimaryFlag)
{
    // The primary flag belongs to the first screen of the full list, not to the first one kept.
    // With the dropped screen in front, neither 7 nor 1 inherits it.
    desktop->setScreens({unnumbered, external, laptop});

    const auto displays = DisplayBridge::currentDisplays(*platform.screens);

    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[0].id, 7u);
    EXPECT_FALSE(displays[0].isPrimary);
    EXPECT_EQ(displays[1].id, 1u);
    EXPECT_FALSE(displays[1].isPrimary);
}

TEST_F(DisplayBridgeTest, NoScreensGiveNoDisplays)
{
    desktop->setScreens({});

    EXPECT_THAT(DisplayBridge::currentDisplays(*platform.screens), IsEmpty());
}

} // namespace
} // namespace corvella::testing
