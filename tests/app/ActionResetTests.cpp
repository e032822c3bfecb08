#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "../windows/CapturedLog.h"
#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

constexpr const char* firstRetry = "Scheduling retry 1 after partial tile";

// Every action that changes what is tiled, or how, starts the retile decision
// afresh. A Terminal window that can never be tiled makes every pass partial;
// once its retries are spent the arrangement is committed, and a later partial
// pass of the same arrangement is retried only when the decision was reset in
// between. Each action below leaves the arrangement as it was and, with
// automatic tiling on, ends in a forced pass.
class RetileDecisionTest : public ControllerTest {
protected:
    void SetUp() override
    {
        markOnboarded();
        const auto pid = addTerminal();
        addWindow(pid);
        desktop->addWindow({.pid = pid, .frame = {900, 200, 700, 500}, .resizable = false});
        launch();
        settleLaunch();
        for (int retry = 0; retry < 3; ++retry) {
            clock.advance(350ms);
            finishWork();
        }
    }
};

TEST_F(RetileDecisionTest, AForcedPassOfTheCommittedArrangementIsNotRetriedWithoutAReset)
{
    const CapturedLog log;

    controller->tileNow(false);
    finishWork();

    EXPECT_THAT(log.texts(QtDebugMsg, "controller"), Not(Contains(firstRetry)));
}

struct ResetRow {
    std::string name;
    std::function<void(CorvellaController&)> action;
};

void PrintTo(const ResetRow& row, std::ostream* out) { *out << row.name; }

class RetileDecision : public RetileDecisionTest, public ::testing::WithParamInterface<ResetRow> {};

TEST_P(RetileDecision, StartsAfreshAfterTheAction)
{
    const CapturedLog log;

    GetParam().action(*controller);
    finishWork();

    EXPECT_THAT(log.texts(QtDebugMsg, "controller"), Contains(firstRetry));
}

INSTANTIATE_TEST_SUITE_P(
    Controller, RetileDecision,
    ::testing::Values(
        ResetRow{"SelectPreset", [](CorvellaController& c) { c.triggerSelectPreset(LayoutPreset::adaptiveGrid); }},
        ResetRow{"SelectGap", [](CorvellaController& c) { c.triggerSelectGap(8); }},
        ResetRow{"LinkMargin", [](CorvellaController& c) { c.triggerSetOuterMarginLinked(true); }},
        ResetRow{"SetMargin", [](CorvellaController& c) { c.triggerSetOuterMargin(8); }},
        ResetRow{"SetMainRatio", [](CorvellaController& c) { c.triggerSetMainRatio(0.55); }},
        ResetRow{"ChooseAutomaticDisplay", [](CorvellaController& c) { c.triggerChooseAutomaticDisplay(); }},
        ResetRow{"ChoosePinnedDisplay",
                 [](CorvellaController& c) { c.triggerChoosePinnedDisplay(std::nullopt, "Studio Display"); }},
        ResetRow{"ToggleProfile", [](CorvellaController& c) { c.triggerTogglePerDisplayProfile(true); }},
        ResetRow{"SetScope", [](CorvellaController& c) { c.triggerSetAppScopeMode(AppScopeMode::selected); }},
        ResetRow{"ApplyPreset", [](CorvellaController& c) { c.triggerApplyAppPreset(AppBundlePreset::terminalsOnly); }},
        ResetRow{"AddKnownRunningApp",
                 [](CorvellaController& c) { c.triggerAddRunningApp("Terminal", "com.apple.Terminal"); }},
        ResetRow{"RemoveUnknownApp", [](CorvellaController& c) { c.triggerRemoveCustomTerminalApp("org.example.none"); }},
        ResetRow{"SetAutomatic", [](CorvellaController& c) { c.triggerSetAutomatic(true); }},
        ResetRow{"ResetAllPreferences", [](CorvellaController& c) { c.triggerResetAllPreferences(); }}),
    CaseName{});

} // namespace
} // namespace corvella::testing
