// Cost of advancing running tweens: one tween phase over 10,000 tweens must stay well under a
// tenth of a 60 Hz frame (1.67 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;

// A headless engine in a temporary data folder.
struct BenchEngine {
  BenchEngine() {
    char pattern[] = "/tmp/glossmend-bench-XXXXXX";
    dir = mkdtemp(pattern);
    engine::Engine::Options o;
    o.clock = std::make_shared<engine::ManualClock>();
    o.dataDir = dir;
    eng = std::make_unique<engine::Engine>(o);
    engine::Log::SetConsole(false);
    scene = &eng->CreateScene("Bench");
    canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  ~BenchEngine() {
    eng.reset();
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  std::unique_ptr<engine::Engine> eng;
  engine::Scene* scene = nullptr;
  engine::SceneObject* canvas = nullptr;
};

void Run(benchmark::State& state, engine::TweenModule& m) {
  int64_t frame = 1;
  for (auto _ : state) m.Advance(kFrame, kFrame, ++frame);
  state.SetItemsProcessed(state.iterations() * kTweens);
}

// The common case on screen: UI elements sliding, fading and filling, endlessly yoyoing so that
// all stay running.
void BM_AdvanceUiTweens(benchmark::State& state) {
  BenchEngine be;
  for (int i = 0; i < kTweens; ++i) {
    engine::SceneObject* o = be.scene->CreateObject("Element", &be.canvas->transform());
    auto* img = o->AddComponent<engine::Image>();
    engine::Tween t;
    switch (i % 3) {
      case 0: t = engine::Tweens::AnchorPos(*o->GetComponent<engine::RectTransform>(), {100, 50}, 2.0f); break;
      case 1: t = engine::Tweens::Fade(*img, 0.0f, 2.0f); break;
      default: t = engine::Tweens::Fill(*img, 0.0f, 2.0f); break;
    }
    t.SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
  }
  Run(state, *engine::Engine::FindModule<engine::TweenModule>());
}
BENCHMARK(BM_AdvanceUiTweens)->Unit(benchmark::kMicrosecond);

// Transform tweens (world position through the hierarchy, scale).
void BM_AdvanceTransformTweens(benchmark::State& state) {
  BenchEngine be;
  for (int i = 0; i < kTweens; ++i) {
    engine::SceneObject* o = be.scene->CreateObject("Thing");
    engine::Tween t = i % 2 ? engine::Tweens::Move(o->transform(), {3, 4, 0}, 2.0f)
                            : engine::Tweens::Scale(o->transform(), 2.0f, 2.0f);
    t.SetLoops(-1, engine::LoopType::Yoyo);
  }
  Run(state, *engine::Engine::FindModule<engine::TweenModule>());
}
BENCHMARK(BM_AdvanceTransformTweens)->Unit(benchmark::kMicrosecond);

// Values through a getter and a setter, with an update callback.
void BM_AdvanceCustomTweens(benchmark::State& state) {
  BenchEngine be;
  std::vector<float> values(kTweens, 0.0f);
  int updates = 0;
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f)
        .SetLoops(-1, engine::LoopType::Restart)
        .OnUpdate([&updates] { ++updates; });
  }
  Run(state, *engine::Engine::FindModule<engine::TweenModule>());
  benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_AdvanceCustomTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
