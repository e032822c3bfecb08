#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// The names Accessibility calls take and give (see Accessibility.h), one list
// for every backend: the attributes of application and window elements, the
// one action, the subroles and the window notifications.

namespace corvella {

namespace AXAttribute {

// Of an application element.
inline constexpr std::string_view windows = "AXWindows";
inline constexpr std::string_view focusedWindow = "AXFocusedWindow";

// Of a window element.
inline constexpr std::string_view subrole = "AXSubrole";
inline constexpr std::string_view minimized = "AXMinimized";
inline constexpr std::string_view fullScreen = "AXFullScreen";
inline constexpr std::string_view position = "AXPosition";
inline constexpr std::string_view size = "AXSize";
inline constexpr std::string_view main = "AXMain";
inline constexpr std::string_view title = "AXTitle";

inline constexpr std::array ofApplications{windows, focusedWindow};
inline constexpr std::array ofWindows{subrole, minimized, fullScreen, position, size, main, title};

} // namespace AXAttribute

namespace AXAction {

inline constexpr std::string_view raise = "AXRaise";

} // namespace AXAction

// Values of "AXSubrole".
namespace AXSubrole {

inline constexpr std::string_view standardWindow = "AXStandardWindow";
inline constexpr std::string_view dialog = "AXDialog";
inline constexpr std::string_view floatingWindow = "AXFloatingWindow";

} // namespace AXSubrole

// The notifications an observer can register on an application element,
// about that process's windows.
namespace AXNotification {

inline constexpr std::string_view windowCreated = "AXWindowCreated";
inline constexpr std::string_view elementDestroyed = "AXUIElementDestroyed";
inline constexpr std::string_view windowMiniaturized = "AXWindowMiniaturized";
inline constexpr std::string_view windowDeminiaturized = "AXWindowDeminiaturized";

inline constexpr std::array observable{windowCreated, elementDestroyed, windowMiniaturized, windowDeminiaturized};

} // namespace AXNotification

template <std::size_t count>
constexpr bool isOneOf(const std::array<std::string_view, count>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace corvella
