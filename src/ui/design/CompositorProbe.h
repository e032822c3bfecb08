#pragma once

namespace corvella {

// Whether a compositing manager runs on the application's X display: the
// owner of the "_NET_WM_CM_S<screen>" selection. False on other platforms
// (offscreen tests, the preview) and when the display cannot be asked.
// Main thread only; one round trip to the X server per call.
namespace CompositorProbe {

bool compositorRunning();

} // namespace CompositorProbe

} // namespace corvella
