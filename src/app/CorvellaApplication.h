#pragma once

#include <string_view>

namespace corvella {

// The process entry: scans the command line, then either runs the preview
// mode or builds the tray application, its services and its controller and
// runs the event loop. Without state.
class CorvellaApplication {
public:
    // Returns the process's exit status.
    static int main(int argc, char** argv);

private:
    static int runPreview(std::string_view outputDirectory);
    static int runApplication(int argc, char** argv);
};

} // namespace corvella
