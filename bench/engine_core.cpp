// Per-frame cost of the engine's dispatch: updates to 10,000 components and resuming 10,000
// waiting routines, beside a plain loop of virtual calls over the same components.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

using namespace engine;

constexpr int kCount = 10000;

class Counter : public Component {
 public:
  void Update() override { benchmark::DoNotOptimize(++updates); }
  void LateUpdate() override { benchmark::DoNotOptimize(++lateUpdates); }
  int updates = 0;
  int lateUpdates = 0;
};

struct Fixture {
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::unique_ptr<Engine> engine;
  std::vector<Counter*> counters;

  explicit Fixture(int objects) {
    Engine::Options o;
    o.clock = clock;
    engine = std::make_unique<Engine>(o);
    Log::SetConsole(false);
    Scene& s = engine->CreateScene("Bench");
    for (int i = 0; i < objects; ++i) counters.push_back(s.CreateObject("O")->AddComponent<Counter>());
    // No fixed steps: the frame dispatches exactly Update and LateUpdate.
    Time::SetTimeScale(0);
    Frame();  // Start hooks
  }
  void Frame() {
    clock->Advance(1.0 / 60);
    engine->Frame();
  }
};

// Baseline: the two virtual calls a frame makes per component, over the same objects.
void BM_PlainVirtualLoop(benchmark::State& state) {
  Fixture f(kCount);
  std::vector<Component*> all(f.counters.begin(), f.counters.end());
  for (auto _ : state) {
    for (Component* c : all) c->Update();
    for (Component* c : all) c->LateUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

// A whole frame of the engine with 10,000 active components (Update and LateUpdate each).
void BM_FrameUpdates(benchmark::State& state) {
  Fixture f(kCount);
  for (auto _ : state) f.Frame();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameUpdates)->Unit(benchmark::kMicrosecond);

// Baseline for routines: one virtual call per routine.
void BM_PlainVirtualLoopOnce(benchmark::State& state) {
  Fixture f(kCount);
  std::vector<Component*> all(f.counters.begin(), f.counters.end());
  for (auto _ : state) {
    for (Component* c : all) c->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoopOnce)->Unit(benchmark::kMicrosecond);

Routine EveryFrame(int& counter) {
  for (;;) {
    co_await NextFrame();
    benchmark::DoNotOptimize(++counter);
  }
}

// A whole frame of the engine resuming 10,000 waiting routines (on one component, so that the
// frame holds almost nothing else).
void BM_FrameRoutines(benchmark::State& state) {
  Fixture f(1);
  int counter = 0;
  for (int i = 0; i < kCount; ++i) f.counters[0]->StartRoutine(EveryFrame(counter));
  for (auto _ : state) f.Frame();
  if (counter < kCount) state.SkipWithError("routines did not run");
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameRoutines)->Unit(benchmark::kMicrosecond);

Routine EverySecond(int& counter) {
  for (;;) {
    co_await WaitRealSeconds(1.0);
    benchmark::DoNotOptimize(++counter);
  }
}

// 10,000 routines waiting on a clock: each frame tests every wait, about one in 60 resumes.
void BM_FrameTimedWaits(benchmark::State& state) {
  Fixture f(1);
  int counter = 0;
  for (int i = 0; i < kCount; ++i) f.counters[0]->StartRoutine(EverySecond(counter));
  for (auto _ : state) f.Frame();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameTimedWaits)->Unit(benchmark::kMicrosecond);

}  // namespace
