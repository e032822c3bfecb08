/*
 * Checks how an optional setting picks the backend: unset or empty gives x11, and an exact name
 * gives itself.
 */
#include "platform/PlatformFactory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace corvella {
namespace {

TEST(PlatformFactory, BackendNameFollowsTheVariableAndRefusesUnknownValues)
{
    struct Case {
        std::optional<std::string_view> variable;
        std::optional<std::string_view> backend;
    };
    // Neither upper case nor a trailing space is forgiven, and "wayland" gives none instead of the
    // default.
    const Case cases[] = {
        {std::nullopt, "x11"}, {"", "x11"},          {"x11", "x11"},       {"sim", "sim"},
        {"X11", std::nullopt}, {"sim ", std::nullopt}, {"wayland", std::nullopt},
    };
    for (const auto& [variable, backend] : cases) {
        EXPECT_EQ(backendNameFor(variable), backend) << variable.value_or("(unset)");
    }
}

} // namespace
} // namespace corvella
