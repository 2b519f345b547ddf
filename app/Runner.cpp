#include "app/Runner.h"

#include <iostream>
#include <memory>

#include "app/StopSignals.h"
#include "app/Window.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "sdk/Sandbox.h"
#include "sdk/common/EngineSettings.h"

namespace glossmend {

namespace {

std::shared_ptr<engine::ManualClock>& ManualClockOf() {
  static std::shared_ptr<engine::ManualClock> clock;
  return clock;
}

// The sandbox the SDK stand-ins answer from, read before the first scene wakes them.
bool LoadSandbox(const AppOptions& options) {
  try {
    if (!options.sandboxFile.empty()) sdk::Sandbox::Load(options.sandboxFile);
    else sdk::Sandbox::LoadDefault();
    sdk::ApplySandboxToEngine();  // e.g. a forced reachability answer
    return true;
  } catch (const std::exception& e) {
    std::cerr << "glossmend: " << e.what() << "\n";
    return false;
  }
}

}  // namespace

void StepFrame(engine::Engine& engine, const AppOptions& options) {
  if (options.fixedStep > 0 && ManualClockOf()) ManualClockOf()->Advance(options.fixedStep);
  else if (options.headless) engine.SleepUntilNextFrame();  // the window paces itself
  // Asked before the frame, so that its end delivers the quit and writes the store.
  if (StopSignal() && !engine::Application::quitRequested()) engine::Application::Quit();
  engine.Frame();
}

int Run(const AppOptions& options) {
  CatchStopSignals();

  // The window first: without a display the app stops before it has done anything.
  std::unique_ptr<engine::SdlBackend> screen;
  if (!options.headless) {
    try {
      screen = OpenWindow(options);
    } catch (const engine::NoDisplayError& e) {
      std::cerr << "glossmend: " << e.what() << "\n";
      return kExitNoDisplay;
    } catch (const std::exception& e) {
      std::cerr << "glossmend: " << e.what() << "\n";
      return kExitUnavailable;
    }
  }

  engine::Engine::Options eo;
  if (options.fixedStep > 0) {
    ManualClockOf() = std::make_shared<engine::ManualClock>();
    eo.clock = ManualClockOf();
  }
  eo.contentDir = options.contentDir;
  eo.dataDir = options.dataDir;
  if (options.seed) eo.randomSeed = *options.seed;
  engine::Engine engine(eo);
  struct DropClock {
    ~DropClock() { ManualClockOf().reset(); }
  } dropClock;
  // The run's own settings, before the first scene reads them.
  engine::Application::SetPlatform(options.platform == "ios" ? engine::RuntimePlatform::IPhonePlayer
                                                             : engine::RuntimePlatform::Android);

  if (!LoadSandbox(options)) return kExitSceneError;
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

  if (options.headless) {
    try {
      screen = OpenHeadlessScreen(options);
    } catch (const std::exception& e) {
      std::cerr << "glossmend: " << e.what() << "\n";
      return kExitUnavailable;
    }
  }
  if (screen) screen->Attach();

  if (options.headless) {
    for (int64_t i = 0; options.frames < 0 || i < options.frames; ++i) {
      StepFrame(engine, options);
      if (engine::Application::quitRequested()) break;
    }
  } else {
    RunWindow(engine, options);
  }
  int code = screen ? FinishScreenshot(*screen, options) : kExitOk;
  // The window goes at once; the engine's end (the preference store was written on quit) follows.
  screen.reset();
  // A scene change that failed during the run is a failed run.
  if (code == kExitOk && engine.sceneManager().FailedLoadCount() > 0) code = kExitSceneError;
  // Stopped by a signal: the shell's code for it, after a clean end.
  if (code == kExitOk && StopSignal()) code = kExitSignalBase + StopSignal();
  return code;
}

}  // namespace glossmend
