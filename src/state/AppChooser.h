#pragma once

#include <optional>
#include <string>

namespace corvella {

// Lets the user pick one application from disk. On Linux an application is
// its desktop entry file.
//
// Main thread only.
class AppChooser {
public:
    virtual ~AppChooser() = default;

    // Runs a modal chooser with this title and message, starting in the
    // applications folder; returns the chosen file's path, none when
    // cancelled. The caller describes the path through the platform.
    virtual std::optional<std::string> chooseApplication(const std::string& title, const std::string& message) = 0;
};

} // namespace corvella
