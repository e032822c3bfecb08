/*
 * Declares the beeper that rings through the main connection of the shared context, which it helps
 * keep alive.
 */
#pragma once

#include <memory>

#include "platform/Beeper.h"
#include "platform/x11/X11Context.h"

namespace corvella::x11 {

// The X server's bell.
class X11Beeper final : public Beeper {
public:
    explicit X11Beeper(std::shared_ptr<X11Context> context) : context_(std::move(context)) {}

    void beep() override;

private:
    std::shared_ptr<X11Context> context_;
};

} // namespace corvella::x11
