/*
 * Remembers for each keycode whether it is down and when it was last released, and judges the next
 * press by that.
 */
#include "platform/x11/KeyRepeatFilter.h"

namespace corvella::x11 {

bool KeyRepeatFilter::press(std::uint8_t keycode, std::uint32_t time)
{
    KeyState& key = keys_[keycode];
    // A releaseTime of 0 stands for no release yet, so a first press stamped 0 still counts.
    const bool repeat = key.down || (key.releaseTime != 0 && key.releaseTime == time);
    key.down = true;
    return !repeat;
}

void KeyRepeatFilter::release(std::uint8_t keycode, std::uint32_t time)
{
    KeyState& key = keys_[keycode];
    key.down = false;
    key.releaseTime = time;
}

} // namespace corvella::x11
