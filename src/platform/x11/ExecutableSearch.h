#pragma once

#include <optional>
#include <string>
#include <string_view>

// Finding a program the way a desktop launcher does.

namespace corvella::x11 {

// The executable a program name stands for: an absolute path as it is, a bare
// name through the ':'-separated search path (empty elements skipped). None
// when there is no executable regular file, and for relative paths with a
// '/', whose meaning would depend on our working folder.
std::optional<std::string> findExecutable(std::string_view program, std::string_view searchPath);

} // namespace corvella::x11
