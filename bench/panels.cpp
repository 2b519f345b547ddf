// Cost of one frame with 200 panels animating at once (target: under 1 ms). Every panel goes
// back and forth between Show and Hide from its own completion action, so that each frame
// carries tween steps as well as the panel work around them: starts, completions, events,
// deactivation and re-activation, and a few cascades.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/toolkit/animation/DoDirectional.h"
#include "game/toolkit/animation/DoFade.h"
#include "game/toolkit/animation/DoFadeCanvas.h"
#include "game/toolkit/animation/DoFill.h"
#include "game/toolkit/animation/DoScale.h"

namespace {

constexpr int kPanels = 200;
constexpr double kFrame = 1.0 / 60.0;

struct BenchEngine {
  BenchEngine() {
    char pattern[] = "/tmp/glossmend-bench-XXXXXX";
    dir = mkdtemp(pattern);
    engine::Engine::Options o;
    o.clock = clock = std::make_shared<engine::ManualClock>();
    o.dataDir = dir;
    eng = std::make_unique<engine::Engine>(o);
    engine::Log::SetEnabled(false);  // the fade kinds log every call
    engine::Log::SetConsole(false);
    scene = &eng->CreateScene("Bench");
  }
  ~BenchEngine() {
    eng.reset();
    std::filesystem::remove_all(dir);
  }
  void Frame() {
    clock->Advance(kFrame);
    eng->Frame();
  }
  std::string dir;
  std::shared_ptr<engine::ManualClock> clock;
  std::unique_ptr<engine::Engine> eng;
  engine::Scene* scene = nullptr;
};

template <class K>
K* MakePanel(engine::Scene& scene) {
  engine::SceneObject* o = scene.CreateObject("Panel");
  o->AddComponent<engine::Image>();
  if constexpr (std::is_same_v<K, DoFadeCanvas>) o->AddComponent<engine::CanvasGroup>();
  return o->AddComponent<K>();
}

int64_t gCalls = 0;

// Show, then hide, then show again, for ever.
void PingPong(AnimationBase* p, bool show) {
  ++gCalls;
  engine::Handle<AnimationBase> h(p);
  Action next = [h, show] {
    if (h) PingPong(h.Get(), !show);
  };
  if (show) p->Show(next);
  else p->Hide(next);
}

void BM_PanelsFrame(benchmark::State& state) {
  BenchEngine be;
  std::vector<AnimationBase*> panels;
  for (int i = 0; i < kPanels; ++i) {
    AnimationBase* p = nullptr;
    switch (i % 5) {
      case 0: {
        auto* d = MakePanel<DoDirectional>(*be.scene);
        d->Scaling = i % 2 == 0;
        p = d;
        break;
      }
      case 1: p = MakePanel<DoFade>(*be.scene); break;
      case 2: p = MakePanel<DoFadeCanvas>(*be.scene); break;
      case 3: p = MakePanel<DoFill>(*be.scene); break;
      default: p = MakePanel<DoScale>(*be.scene); break;
    }
    p->ShowEase = engine::Ease::OutBack;
    p->SelectShowEvents.AddEvents = EventTypes(3);
    p->SelectShowEvents.m_OnComplete.AddListener([] {});
    panels.push_back(p);
  }
  // Every tenth panel also shows the next four at the start of its show, one per frame.
  for (int i = 0; i + 4 < kPanels; i += 10) {
    panels[i]->Callings = {Delays::Show, {CallTime::OnStart, RunBy::RunAllAtOnce}, {}};
    for (int k = 1; k <= 4; ++k) panels[i]->ChildList.push_back(panels[i + k]);
  }
  // Staggered starts: the calls spread over the frames.
  for (int i = 0; i < kPanels; ++i) {
    PingPong(panels[i], true);
    if (i % 11 == 0) be.Frame();
  }
  for (int i = 0; i < 60; ++i) be.Frame();
  const int64_t before = gCalls;
  for (auto _ : state) be.Frame();
  state.SetItemsProcessed(state.iterations() * kPanels);
  // Shows and hides started per frame from completions (about 200 / 18 when all run).
  state.counters["calls_per_frame"] = static_cast<double>(gCalls - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PanelsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
