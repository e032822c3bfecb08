#pragma once

#include <memory>

#include "platform/MotionPreference.h"
#include "platform/x11/X11Context.h"

namespace corvella::x11 {

// X11 has no reduce-motion query of its own; the desktop's animation switch,
// which the XSETTINGS manager publishes as "Gtk/EnableAnimations" (GNOME's
// and Xfce's "reduce animation" settings turn it off), stands for it.
class X11MotionPreference final : public MotionPreference {
public:
    explicit X11MotionPreference(std::shared_ptr<X11Context> context) : context_(std::move(context)) {}

    bool prefersReducedMotion() override;

private:
    std::shared_ptr<X11Context> context_;
};

} // namespace corvella::x11
