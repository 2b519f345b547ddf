// Loading a level scene: the scene file parsed, its objects built and every sprite, sound and
// animation it names read and drawn into textures.
//   StartSceneCold: the start's three scenes, the asset cache emptied before each load.
//   LevelSceneCold: the asset cache emptied before each load (the first level of a run).
//   LevelSceneWarm: the level loaded once, then the garage menu, then the level again, as a
//   player comes back to it; only the second load of the level is timed.
// Target: a warm level load under 50 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"

namespace {

struct BenchEngine {
  BenchEngine() {
    char pattern[] = "/tmp/glossmend-bench-XXXXXX";
    dir = mkdtemp(pattern);
    engine::Engine::Options o;
    o.clock = std::make_shared<engine::ManualClock>();
    o.dataDir = dir;
    o.contentDir = GLOSSMEND_SOURCE_DIR "/content";
    eng = std::make_unique<engine::Engine>(o);
    engine::Log::SetEnabled(false);
    engine::Log::SetConsole(false);
  }
  ~BenchEngine() {
    eng.reset();
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  std::unique_ptr<engine::Engine> eng;
};

// One scene file loaded with an empty asset cache each time.
void LoadCold(benchmark::State& state, BenchEngine& be, const std::string& file) {
  for (auto _ : state) {
    state.PauseTiming();
    engine::Assets::ClearCache();
    state.ResumeTiming();
    be.eng->sceneManager().LoadSceneFileNow(file);
  }
  state.SetLabel(file);
}

// The start's scenes (consent, loading screen, garage menu) by build index, cold.
void StartSceneCold(benchmark::State& state) {
  BenchEngine be;  // first: the build list is the engine's
  LoadCold(state, be, engine::SceneManager::GetScenePathByBuildIndex(static_cast<int>(state.range(0))));
}
BENCHMARK(StartSceneCold)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void LevelSceneCold(benchmark::State& state) {
  BenchEngine be;
  LoadCold(state, be, "scenes/Level_" + std::to_string(state.range(0)) + ".json");
}
BENCHMARK(LevelSceneCold)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void LevelSceneWarm(benchmark::State& state) {
  BenchEngine be;
  const std::string file = "scenes/Level_" + std::to_string(state.range(0)) + ".json";
  engine::Assets::ClearCache();
  be.eng->sceneManager().LoadSceneFileNow(file);
  for (auto _ : state) {
    state.PauseTiming();
    be.eng->sceneManager().LoadSceneFileNow("scenes/Level_Selection.json");
    state.ResumeTiming();
    be.eng->sceneManager().LoadSceneFileNow(file);
  }
  state.SetLabel(file);
}
BENCHMARK(LevelSceneWarm)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
