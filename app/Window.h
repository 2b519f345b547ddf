#pragma once
// The windowed frontend (installed with SetWindowFrontend when the app starts) and screenshots:
// with --screenshot, both frontends write the last frame as a PNG after the run.
#include <memory>

#include "app/Runner.h"

namespace engine {
class SdlBackend;
}

namespace glossmend {

// A headless screen attached to the engine when a screenshot is asked for (nothing otherwise,
// so that plain headless runs draw nothing). Throws std::runtime_error when SDL cannot make one.
std::unique_ptr<engine::SdlBackend> OpenHeadlessScreen(const AppOptions& options);
// Writes the screenshot when one is asked for; the exit code of that step.
int FinishScreenshot(const engine::SdlBackend& backend, const AppOptions& options);

}  // namespace glossmend
