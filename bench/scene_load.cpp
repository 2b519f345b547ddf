// Loading a level scene cold: the scene file parsed, its objects built and every sprite, sound
// and animation it names read and drawn into textures (the asset cache emptied each time).
// Target: under 100 ms per level scene.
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

void LevelSceneCold(benchmark::State& state) {
  BenchEngine be;
  const std::string file = "scenes/Level_" + std::to_string(state.range(0)) + ".json";
  for (auto _ : state) {
    engine::Assets::ClearCache();
    be.eng->sceneManager().LoadSceneFileNow(file);
  }
  state.SetLabel(file);
}
BENCHMARK(LevelSceneCold)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
