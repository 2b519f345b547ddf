#pragma once
// Sets up the engine from the options, loads the first scene and drives frames.
#include <functional>

#include "app/AppOptions.h"

namespace engine {
class Engine;
}

namespace glossmend {

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitSceneError = 1;   // a scene file could not be loaded
inline constexpr int kExitUnavailable = 2;  // asked for something this build cannot do
inline constexpr int kExitScreenshotError = 3;  // the screenshot could not be written

int Run(const AppOptions& options);

// Runs frames in a window until quit or `options.frames`; returns the exit code. Installed by
// the windowed frontend; without one, only --headless runs.
using WindowFrontend = std::function<int(engine::Engine& engine, const AppOptions& options)>;
void SetWindowFrontend(WindowFrontend frontend);

// Runs one frame (advancing the manual clock first when there is one). Frontends call it.
void StepFrame(engine::Engine& engine, const AppOptions& options);

}  // namespace glossmend
