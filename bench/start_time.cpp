// The start: from nothing to the first frame of the garage menu ("Level_Selection"), through the
// consent scene and the loading screen, as the app runs it (the sandbox read first, the first
// scene of the build list loaded, then frames paced at 60 a second on the real clock) with a
// cold asset cache; no window, so nothing is drawn or uploaded.
//
// Beside it, in the same run, the scenes' own waits: the same start on a manual clock that
// advances 1 ms a frame, whose time at the menu is what the consent step, the SDK stand-ins'
// latencies and the loading screen wait (to 1 ms a wait), with no frame rounding and no load
// counted; and the same at 60 frames a second on a manual clock (paced_s: the waits with the
// frame rounding, loads free). Reported: start_s, waits_s, paced_s and over_ms = start - waits.
// Goal: over_ms <= 150. On a loaded machine late wake-ups add to every frame: the minimum over
// the repetitions is the figure to read, and the preference store's writes wait for the disk
// (TMPDIR=/dev/shm puts the data folder in memory).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "sdk/Sandbox.h"
#include "sdk/common/EngineSettings.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds from the engine's making to the first frame of the menu; `step` > 0 runs on a manual
// clock advanced by that much a frame, else on the real clock at 60 frames a second.
double StartToMenu(double step) {
  // The data folder under $TMPDIR: the preference store writes there during the start.
  std::string pattern = (std::filesystem::temp_directory_path() / "glossmend-bench-XXXXXX").string();
  const std::string dir = mkdtemp(pattern.data());
  const auto t0 = Clock::now();
  double seconds = 0;
  {
    engine::Engine::Options o;
    std::shared_ptr<engine::ManualClock> manual;
    if (step > 0) o.clock = manual = std::make_shared<engine::ManualClock>();
    o.dataDir = dir;
    o.contentDir = GLOSSMEND_SOURCE_DIR "/content";
    engine::Engine eng(o);
    sdk::Sandbox::LoadDefault();
    sdk::ApplySandboxToEngine();
    eng.sceneManager().LoadSceneFileNow(engine::SceneManager::GetScenePathByBuildIndex(0), 0);
    auto deadline = Clock::now();
    for (int frame = 0; frame < 1'000'000; ++frame) {
      if (manual) {
        manual->Advance(step);
      } else {
        deadline += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(deadline);
      }
      eng.Frame();
      if (engine::SceneManager::GetActiveScene().name == "Level_Selection") {
        eng.Frame();  // the menu's first frame
        break;
      }
    }
    seconds = manual ? eng.RealtimeSinceStartup() : std::chrono::duration<double>(Clock::now() - t0).count();
  }
  std::filesystem::remove_all(dir);
  return seconds;
}

void StartToGarageMenu(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Log::SetConsole(false);
  double start = 0, waits = 0;
  for (auto _ : state) {
    engine::Assets::ClearCache();
    start = StartToMenu(0);
    state.SetIterationTime(start);
    state.PauseTiming();
    waits = StartToMenu(0.001);
    state.ResumeTiming();
    state.counters["start_s"] = start;
    state.counters["waits_s"] = waits;
    state.counters["over_ms"] = (start - waits) * 1000;
    state.counters["paced_s"] = StartToMenu(1.0 / 60);
  }
  engine::Log::SetEnabled(true);
}
BENCHMARK(StartToGarageMenu)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);

}  // namespace
