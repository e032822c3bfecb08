/*
 * Runs the shared contract cases against the real X11 backend. contractDesktop opens and closes
 * windows in a live session and builds the elements the cases name; the tests then call
 * expectContract, with the window manager running or stopped. The windows belong to other
 * processes, so the tests wait for a change to show before relying on it.
 */
#include <algorithm>

#include "platform/AccessibilityContract.h"
#include "X11BackendTest.h"

namespace corvella::x11::testing {
namespace {

// The X11 backend's answers to the contract's calls, on the test client's
// windows beside an xterm.
class X11AccessibilityContract : public X11BackendTest {
protected:
    corvella::testing::ContractDesktop contractDesktop()
    {
        TestClient& client = session->testClient();
        const xcb_window_t window = client.open("window main 400 300", session->probe());
        const xcb_window_t fixed = client.open("fixed palette 300 200", session->probe());
        const xcb_window_t closed = client.open("window closed 300 200", session->probe());
        client.send("close closed");
        // Closing happens in another process. Without this wait the cases could still find the
        // window open.
        EXPECT_TRUE(waitUntil([&] {
            const auto clients = session->probe().clientList();
            return std::find(clients.begin(), clients.end(), closed) == clients.end();
        }));
        const OpenedWindow other = session->openXterm("other");
        // Always pairs the client's pid with the window, which makes the xterm's window a foreign
        // one.
        const auto element = [&](xcb_window_t of) { return AXElement(AXElement::Kind::window, client.pid(), of); };
        return {.accessibility = *platform->accessibility,
                .pid = client.pid(),
                .window = element(window),
                .fixedWindow = element(fixed),
                .closedWindow = element(closed),
                .foreignWindow = element(other.window),
                .otherPid = other.pid,
                .missingPid = 999999};
    }
};

TEST_F(X11AccessibilityContract, AnswersCallsThatCannotBeDoneAsTheContractSays)
{
    corvella::testing::ContractDesktop contract = contractDesktop();
    corvella::testing::expectContract(contract, corvella::testing::trustedContractCases());
}

TEST_F(X11AccessibilityContract, WithoutAWindowManagerAnswersAsTheContractSays)
{
    corvella::testing::ContractDesktop contract = contractDesktop();
    // Stopped after the windows are set up, because the setup reads the client list.
    session->stopWindowManager();
    // The backend may notice the loss late, and the cases would then meet a trusted answer.
    ASSERT_TRUE(waitUntil([&] { return !platform->accessibility->isTrusted(); }));
    corvella::testing::expectContract(contract, corvella::testing::untrustedContractCases());
}

} // namespace
} // namespace corvella::x11::testing
