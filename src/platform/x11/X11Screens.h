#pragma once

#include <memory>

#include "platform/Screens.h"
#include "platform/x11/X11Context.h"

namespace corvella::x11 {

// The RandR monitors, the primary first.
class X11Screens final : public Screens {
public:
    explicit X11Screens(std::shared_ptr<X11Context> context) : context_(std::move(context)) {}

    std::vector<Screen> currentScreens() override;

private:
    std::shared_ptr<X11Context> context_;
};

// A monitor's display number when it has no output: a stable, non-zero hash of
// its name.
std::uint32_t displayNumberFromName(std::string_view name);

} // namespace corvella::x11
