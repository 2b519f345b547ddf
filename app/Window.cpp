// The windowed frontend and the screenshots of both frontends.
#include "app/Window.h"

#include <iostream>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

namespace glossmend {

namespace {

int RunWindow(engine::Engine& engine, const AppOptions& options) {
  std::unique_ptr<engine::SdlBackend> backend;
  try {
    backend = engine::SdlBackend::Create({.headless = false});
  } catch (const std::exception& e) {
    std::cerr << "glossmend: " << e.what() << "\n";
    return kExitUnavailable;
  }
  backend->Attach();
  backend->SetCaptureEachFrame(!options.screenshot.empty());
  for (int64_t i = 0; options.frames < 0 || i < options.frames; ++i) {
    StepFrame(engine, options);  // keeps to Application::targetFrameRate on the real clock
    if (engine::Application::quitRequested()) break;
  }
  return FinishScreenshot(*backend, options);
}

[[maybe_unused]] const bool g_installed = [] {
  SetWindowFrontend(RunWindow);
  return true;
}();

}  // namespace

std::unique_ptr<engine::SdlBackend> OpenHeadlessScreen(const AppOptions& options) {
  if (options.screenshot.empty()) return nullptr;
  auto backend = engine::SdlBackend::Create({.headless = true});
  backend->Attach();
  return backend;
}

int FinishScreenshot(const engine::SdlBackend& backend, const AppOptions& options) {
  if (options.screenshot.empty()) return kExitOk;
  if (!backend.SaveScreenshot(options.screenshot)) {
    std::cerr << "glossmend: cannot write the screenshot " << options.screenshot << "\n";
    return kExitScreenshotError;
  }
  return kExitOk;
}

}  // namespace glossmend
