#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Accessibility.h"

// The answers every backend's Accessibility gives to calls that cannot do what
// they ask, in one table that each backend's tests run on a desktop of their
// own. Callers above the platform layer are tested on the simulated desktop, so
// it must answer as the X11 backend does.

namespace corvella::testing {

// The desktop the cases need: an application with windows, and another
// application beside it.
struct ContractDesktop {
    Accessibility& accessibility;
    std::int32_t pid = 0;
    AXElement window;        // of `pid`, movable and resizable
    AXElement fixedWindow;   // of `pid`, of a size that cannot change
    AXElement closedWindow;  // was a window of `pid`, now closed
    AXElement foreignWindow; // the other application's window, named as if `pid` owned it
    std::int32_t otherPid = 0;
    std::int32_t missingPid = 0;  // no application runs with it
};

struct ContractCase {
    std::string behaviour;
    std::function<AXError(ContractDesktop&)> call;
    AXError expected;
};

// With trust.
std::vector<ContractCase> trustedContractCases();
// Once trust is gone.
std::vector<ContractCase> untrustedContractCases();

// One failure for each case that answers another code.
void expectContract(ContractDesktop& desktop, const std::vector<ContractCase>& cases);

} // namespace corvella::testing
