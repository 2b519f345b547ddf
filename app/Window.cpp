/*
 * Opens the SDL screen for either mode, paces a window run and writes the closing screenshot. The
 * screenshot path counts at both ends: the openers use it to set up the screen, and
 * FinishScreenshot does nothing when it is empty. In between, window frames go through StepFrame,
 * which also turns a stop signal into a quit.
 */
#include "app/Window.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/Runner.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

namespace glossmend {

std::unique_ptr<engine::SdlBackend> OpenWindow(const AppOptions& options) {
  auto window = engine::SdlBackend::Create({.headless = false, .width = kFrameWidth, .height = kFrameHeight});
  window->SetCaptureEachFrame(!options.screenshot.empty());
  return window;
}

std::unique_ptr<engine::SdlBackend> OpenHeadlessScreen(const AppOptions& options) {
  if (options.screenshot.empty()) return nullptr;
  auto screen = engine::SdlBackend::Create({.headless = true, .width = kFrameWidth, .height = kFrameHeight});
  screen->SetDrawOnDemand(true);
  return screen;
}

void RunWindow(engine::Engine& engine, const AppOptions& options) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now();
  for (int64_t i = 0; options.frames < 0 || i < options.frames; ++i) {
    if (i > 0) {
      // Sleep to the frame's deadline: a window that spins costs a core for nothing.
      const int fps =
          engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : kWindowFrameRate;
      // Added to the last deadline, not to the present time, so that small delays do not pile up:
      // at 60 a second, a frame of 20 ms leaves the next about 13 ms.
      deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      const auto now = Clock::now();
      // Up to 100 ms behind, frames run without a sleep until they catch up; a longer stall is
      // written off, or a burst of hurried frames would follow it.
      if (deadline > now) std::this_thread::sleep_until(deadline);
      else if (now - deadline > std::chrono::milliseconds(100)) deadline = now;  // far behind: start afresh
    }
    StepFrame(engine, options);
    if (engine::Application::quitRequested()) break;
  }
}

int FinishScreenshot(engine::SdlBackend& screen, const AppOptions& options) {
  if (options.screenshot.empty()) return kExitOk;
  if (!screen.SaveScreenshot(options.screenshot)) {
    std::cerr << "glossmend: cannot write the screenshot " << options.screenshot << "\n";
    return kExitScreenshotError;
  }
  return kExitOk;
}

}  // namespace glossmend
