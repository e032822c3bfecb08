#pragma once

#include <optional>
#include <string>
#include <vector>

// Our own program as the system knows it, for starting it again.

namespace corvella::x11 {

struct CommandLine {
    std::string executable;              // the file to execute
    std::vector<std::string> arguments;  // argv, argv[0] included
};

// The absolute path of our executable (/proc/self/exe); none when unreadable.
std::optional<std::string> ownExecutablePath();
// Our executable with the arguments we were started with (/proc/self/cmdline).
std::optional<CommandLine> ownCommandLine();

} // namespace corvella::x11
