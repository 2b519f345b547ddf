#include "app/Runner.h"

#include "app/Window.h"
#include "engine/backend/SdlBackend.h"

#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"

namespace glossmend {

namespace {
WindowFrontend& Frontend() {
  static WindowFrontend f;
  return f;
}
std::shared_ptr<engine::ManualClock>& ManualClockOf() {
  static std::shared_ptr<engine::ManualClock> clock;
  return clock;
}
}  // namespace

void SetWindowFrontend(WindowFrontend frontend) { Frontend() = std::move(frontend); }

void StepFrame(engine::Engine& engine, const AppOptions& options) {
  if (options.fixedStep > 0 && ManualClockOf()) ManualClockOf()->Advance(options.fixedStep);
  else engine.SleepUntilNextFrame();  // the real clock keeps to the target frame rate
  engine.Frame();
}

int Run(const AppOptions& options) {
  if (!options.headless && !Frontend()) {
    std::cerr << "glossmend: this build has no window mode; run with --headless\n";
    return kExitUnavailable;
  }
  engine::Application::SetPlatform(options.platform == "ios" ? engine::RuntimePlatform::IPhonePlayer
                                                             : engine::RuntimePlatform::Android);
  if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
  if (options.seed) engine::Random::InitState(*options.seed);

  engine::Engine::Options eo;
  if (options.fixedStep > 0) {
    ManualClockOf() = std::make_shared<engine::ManualClock>();
    eo.clock = ManualClockOf();
  }
  eo.contentDir = options.contentDir;
  eo.dataDir = options.dataDir;
  engine::Engine engine(eo);

  try {
    if (!options.sceneFile.empty()) {
      engine.sceneManager().LoadSceneFileNow(options.sceneFile);
    } else if (engine::SceneManager::sceneCountInBuildSettings() > 0) {
      engine.sceneManager().LoadSceneFileNow(engine::SceneManager::GetScenePathByBuildIndex(0), 0);
    } else {
      std::cerr << "glossmend: no scene to run: give --scene-file or list scenes in content/build.json\n";
      return kExitSceneError;
    }
  } catch (const engine::SceneLoadError& e) {
    std::cerr << e.what() << "\n";
    return kExitSceneError;
  }

  int code = kExitOk;
  if (!options.headless) {
    code = Frontend()(engine, options);
  } else {
    std::unique_ptr<engine::SdlBackend> screen;
    try {
      screen = OpenHeadlessScreen(options);
    } catch (const std::exception& e) {
      std::cerr << "glossmend: " << e.what() << "\n";
      return kExitUnavailable;
    }
    for (int64_t i = 0; options.frames < 0 || i < options.frames; ++i) {
      StepFrame(engine, options);
      if (engine::Application::quitRequested()) break;
    }
    if (screen) code = FinishScreenshot(*screen, options);
  }
  // A scene change that failed during the run is a failed run.
  if (code == kExitOk && engine.sceneManager().FailedLoadCount() > 0) code = kExitSceneError;
  ManualClockOf().reset();
  return code;
}

}  // namespace glossmend
