#pragma once

#include <cstdint>
#include <map>

namespace corvella::x11 {

// Tells a key's real presses from the server's auto-repeat. With plain
// auto-repeat the server sends a release and a press with the same time stamp
// for each repeat; with detectable auto-repeat, presses without releases.
// Either way a press counts only when the key was really up. Pure.
class KeyRepeatFilter {
public:
    // True for a press the user made.
    bool press(std::uint8_t keycode, std::uint32_t time);
    void release(std::uint8_t keycode, std::uint32_t time);

private:
    struct KeyState {
        bool down = false;
        std::uint32_t releaseTime = 0;
    };

    std::map<std::uint8_t, KeyState> keys_;
};

} // namespace corvella::x11
