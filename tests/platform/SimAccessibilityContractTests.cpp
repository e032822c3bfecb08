/*
 * Runs the shared contract cases against the simulated desktop. The fixture sets up two
 * applications and their windows, contractDesktop turns them into the elements the cases name, and
 * the tests hand the result to expectContract, with trust left on or withdrawn first.
 */
#include <gtest/gtest.h>

#include "AccessibilityContract.h"
#include "SimDesktopFixture.h"

namespace corvella {
namespace {

// The simulated desktop answers the contract's calls as the X11 backend does.
class SimAccessibilityContract : public SimDesktopTest {
protected:
    // Members initialise in declaration order, so pid and otherPid must stay above the windows
    // that use them.
    std::int32_t pid = desktop->addApplication({.bundleIdentifier = "org.example.editor"});
    std::uint32_t window = desktop->addWindow({.pid = pid, .frame = {10, 40, 800, 600}});
    std::uint32_t fixedWindow = desktop->addWindow(
        {.pid = pid, .frame = {900, 40, 300, 200}, .sizeRules = {.minimum = {300, 200}, .maximum = Size{300, 200}}});
    std::uint32_t closedWindow = desktop->addWindow({.pid = pid});
    std::int32_t otherPid = desktop->addApplication({.bundleIdentifier = "org.example.other"});
    std::uint32_t otherWindow = desktop->addWindow({.pid = otherPid});

    testing::ContractDesktop contractDesktop()
    {
        desktop->removeWindow(closedWindow);
        // The two hand-built elements are deliberately wrong: one names a window just removed, the
        // other pairs pid with a window of otherPid.
        return {.accessibility = accessibility,
                .pid = pid,
                .window = desktop->windowElement(window),
                .fixedWindow = desktop->windowElement(fixedWindow),
                .closedWindow = AXElement(AXElement::Kind::window, pid, closedWindow),
                .foreignWindow = AXElement(AXElement::Kind::window, pid, otherWindow),
                .otherPid = otherPid,
                .missingPid = 4242};
    }
};

TEST_F(SimAccessibilityContract, AnswersCallsThatCannotBeDoneAsTheX11BackendDoes)
{
    testing::ContractDesktop contract = contractDesktop();
    testing::expectContract(contract, testing::trustedContractCases());
}

TEST_F(SimAccessibilityContract, WithoutTrustAnswersAsTheX11BackendDoes)
{
    testing::ContractDesktop contract = contractDesktop();
    // Trust goes after the elements are built, so the cases differ from the trusted run in nothing
    // but trust.
    desktop->setTrusted(false);
    testing::expectContract(contract, testing::untrustedContractCases());
}

} // namespace
} // namespace corvella
