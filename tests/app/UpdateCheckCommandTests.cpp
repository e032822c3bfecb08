/*
 * Checks that the controller passes the update checker's outcome on to the store, and that this
 * link ends when the controller is destroyed.
 */
#include <gtest/gtest.h>

#include <variant>

#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

// The fixture's checker has no update server, so a check ends at once.
class UpdateCheckCommandTest : public ControllerTest {
protected:
    void SetUp() override
    {
        markOnboarded();
        defaults.set("AutomaticTiling", false);
        launch();
        finishWork();
    }
};

TEST_F(UpdateCheckCommandTest, TheStoreShowsTheCheckOutcome)
{
    ASSERT_TRUE(std::holds_alternative<UpdateCheckStatus::Idle>(store.updateStatus().state));

    controller->triggerCheckForUpdates();

    EXPECT_EQ(store.updateStatus(), UpdateCheckStatus{UpdateCheckStatus::UpToDate{UpdateChecker::runningVersion()}});
}

TEST_F(UpdateCheckCommandTest, ACheckEndingAfterTheControllerIsGoneLeavesTheStoreAlone)
{
    // The checker and the store outlive the controller here. The later check must still change the
    // checker's own status, without reaching the store through the destroyed controller.
    controller.reset();

    updateChecker.checkForUpdates({});

    EXPECT_TRUE(std::holds_alternative<UpdateCheckStatus::UpToDate>(updateChecker.status().state));
    EXPECT_TRUE(std::holds_alternative<UpdateCheckStatus::Idle>(store.updateStatus().state));
}

} // namespace
} // namespace corvella::testing
