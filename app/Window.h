#pragma once
// The screens of both modes: the window (opened before anything else, so that a missing display
// stops the app at once) and its frame pacing, and the headless screen that screenshots need.
#include <memory>

#include "app/AppOptions.h"

namespace engine {
class Engine;
class SdlBackend;
}  // namespace engine

namespace glossmend {

// The game's frame size, in both modes.
inline constexpr int kFrameWidth = 540;
inline constexpr int kFrameHeight = 960;
// Frames a second in the window while the game sets no target of its own.
inline constexpr int kWindowFrameRate = 60;

// Throws engine::NoDisplayError without a display, std::runtime_error when SDL fails otherwise.
std::unique_ptr<engine::SdlBackend> OpenWindow(const AppOptions& options);
// A headless screen when a screenshot is asked for (nothing otherwise, so that plain headless
// runs draw nothing). It draws on demand: only the frame that is written is ever drawn.
// Throws std::runtime_error when SDL cannot make one.
std::unique_ptr<engine::SdlBackend> OpenHeadlessScreen(const AppOptions& options);

// Runs frames in the window until the game quits (closing the window quits) or
// `options.frames` have run, waiting between frames for each one's deadline.
void RunWindow(engine::Engine& engine, const AppOptions& options);

// Writes the screenshot when one is asked for; the exit code of that step.
int FinishScreenshot(engine::SdlBackend& screen, const AppOptions& options);

}  // namespace glossmend
