#pragma once
// Sets up the engine from the options, loads the first scene and drives frames, headless or in a
// window.
#include "app/AppOptions.h"

namespace glossmend {

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitSceneError = 1;       // a scene or sandbox file could not be loaded
inline constexpr int kExitUnavailable = 2;      // asked for something this machine cannot do
inline constexpr int kExitScreenshotError = 3;  // the screenshot could not be written
inline constexpr int kExitNoDisplay = 4;        // window mode without a display
inline constexpr int kExitSignalBase = 128;     // + the signal that stopped the run (SIGINT, SIGTERM)

int Run(const AppOptions& options);

}  // namespace glossmend

namespace engine {
class Engine;
}

namespace glossmend {

// Runs one frame, advancing the manual clock first when there is one (headless on the real
// clock it keeps to Application::targetFrameRate; the window paces itself).
void StepFrame(engine::Engine& engine, const AppOptions& options);

}  // namespace glossmend
