// One frame of the painter demo on the headless screen, drawn, against the same frame's update
// work alone (no screen attached), with the pointer dragging over the dirt all the while. The
// counters give the page faults of a frame: drawing that allocates shows up there.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"

namespace {

using namespace engine;

long PageFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}

struct Demo {
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::filesystem::path data = std::filesystem::temp_directory_path() / "glossmend-bench-painter";
  std::unique_ptr<Engine> engine;
  std::unique_ptr<SdlBackend> screen;
  int frame = 0;

  explicit Demo(bool drawn) {
    Engine::Options o;
    o.clock = clock;
    o.contentDir = std::string(GLOSSMEND_SOURCE_DIR) + "/content";
    o.dataDir = data.string();
    engine = std::make_unique<Engine>(o);
    Log::SetEnabled(false);
    screen = SdlBackend::Create({.headless = true, .width = 540, .height = 960});
    if (drawn) screen->Attach();
    engine->sceneManager().LoadSceneFileNow("scenes/masking_demo.json");
    for (int i = 0; i < 3; ++i) Step();
    Input::FeedPointerDown(Where());
    Step();
  }
  ~Demo() {
    Input::FeedPointerUp(Where());
    Step();
    screen.reset();
    engine.reset();
    Assets::ClearCache();
    std::filesystem::remove_all(data);
  }
  // A slow circle over the upper panel (the dirt), so the painter works every frame.
  Vector2 Where() const {
    const float a = static_cast<float>(frame) * 0.05f;
    return {270.0f + 90.0f * std::cos(a), 665.0f + 90.0f * std::sin(a)};
  }
  void Step() {
    ++frame;
    Input::FeedPointerMove(Where());
    clock->Advance(1.0 / 60.0);
    engine->Frame();
  }
};

void Run(benchmark::State& state, bool drawn) {
  Demo demo(drawn);
  for (int i = 0; i < 30; ++i) demo.Step();  // past first uploads and buffer growth
  const long before = PageFaults();
  for (auto _ : state) demo.Step();
  state.counters["page_faults/frame"] =
      benchmark::Counter(static_cast<double>(PageFaults() - before) / static_cast<double>(state.iterations()));
}

void BM_PainterDemoFrameDrawn(benchmark::State& state) { Run(state, true); }
void BM_PainterDemoFrameUpdateOnly(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_PainterDemoFrameDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PainterDemoFrameUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
