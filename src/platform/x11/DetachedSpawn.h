#pragma once

#include <string>
#include <vector>

namespace corvella::x11 {

// Starts a program without a shell, detached from us: in a session of its
// own, with /dev/null as standard input and outputs, no other inherited
// descriptor, an empty signal mask and our environment. It is not our child
// (a short-lived intermediate process is reaped here), so no zombie stays.
// True once the program has been executed; false when it could not be (not
// found, not executable, out of processes). Any thread.
bool spawnDetached(const std::string& executable, const std::vector<std::string>& arguments);

} // namespace corvella::x11
