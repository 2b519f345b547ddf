// Cost of an ad request that finds no network ready: the interstitial and the rewarded walk
// over all three networks (AdMob not initialised, AppLovin and the third network without a
// loaded ad) must stay under 10 µs, gates and routine start included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/toolkit/ads/AdsManager.h"
#include "sdk/Sandbox.h"

namespace {

// A headless engine in a temporary data folder, with the ad manager started and every network's
// first answers delivered: AdMob reports no ready adapter, the other two no fill.
struct AdsBench {
  AdsBench() {
    char pattern[] = "/tmp/glossmend-bench-XXXXXX";
    dir = mkdtemp(pattern);
    clock = std::make_shared<engine::ManualClock>();
    engine::Engine::Options o;
    o.clock = clock;
    o.dataDir = dir;
    eng = std::make_unique<engine::Engine>(o);
    engine::Log::SetConsole(false);
    sdk::Sandbox::Set("/admob/init/adapters", nlohmann::json::array({{{"name", "AdMob"}, {"ready", false}}}));
    for (const char* n : {"applovin", "unity"}) {
      sdk::Sandbox::Set(std::string("/") + n + "/interstitial/fill", false);
      sdk::Sandbox::Set(std::string("/") + n + "/rewarded/fill", false);
    }
    for (const char* n : {"admob", "applovin", "unity"}) {
      sdk::Sandbox::Set(std::string("/") + n + "/latency", 0.0);
      sdk::Sandbox::Set(std::string("/") + n + "/init/latency", 0.0);
    }
    eng->CreateScene("Bench");
    manager = engine::SceneObject::Create("AdsManager")->AddComponent<AdsManager>();
    for (int i = 0; i < 30; ++i) {
      clock->Advance(1.0 / 60);
      eng->Frame();
    }
  }
  ~AdsBench() {
    eng.reset();
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  std::shared_ptr<engine::ManualClock> clock;
  std::unique_ptr<engine::Engine> eng;
  AdsManager* manager = nullptr;
};

void BM_InterstitialWalkNoneReady(benchmark::State& state) {
  AdsBench b;
  int after = 0;
  for (auto _ : state) {
    b.manager->ShowInterAds([&after] { ++after; });
  }
  benchmark::DoNotOptimize(after);
  if (after != static_cast<int>(state.iterations())) state.SkipWithError("the walk did not run to its end");
}
BENCHMARK(BM_InterstitialWalkNoneReady);

void BM_RewardedWalkNoneReady(benchmark::State& state) {
  AdsBench b;
  int notReady = 0;
  for (auto _ : state) {
    b.manager->ShowRewardedAds(nullptr, [&notReady] { ++notReady; });
  }
  benchmark::DoNotOptimize(notReady);
  if (notReady != static_cast<int>(state.iterations())) state.SkipWithError("the walk did not run to its end");
}
BENCHMARK(BM_RewardedWalkNoneReady);

// One frame of the idle engine with the manager and its three adapters: no ad routine runs.
void BM_IdleFrame(benchmark::State& state) {
  AdsBench b;
  for (auto _ : state) {
    b.clock->Advance(1.0 / 60);
    b.eng->Frame();
  }
}
BENCHMARK(BM_IdleFrame);

}  // namespace
