// Cost of the save store's typed reads and writes: each parses or formats the JSON text and
// goes through the in-memory preference store (the disk is written only on Save).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using Prefs = Morvane::SaveManager::SaveManager::Prefs;

namespace {

// A store in a temporary folder for the whole run.
struct TempStore {
  TempStore() {
    char pattern[] = "/tmp/glossmend-bench-XXXXXX";
    dir = mkdtemp(pattern);
    engine::Application::SetPersistentDataPath(dir);
    engine::PreferenceStore::Open();
  }
  ~TempStore() {
    engine::PreferenceStore::Close();
    engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(dir);
  }
  std::string dir;
};

TempStore& Store() {
  static TempStore s;
  return s;
}

void BM_GetInt(benchmark::State& state) {
  Store();
  Prefs::SetInt(SharedVariables::CurrentLevelNo, 123456);
  for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetInt(SharedVariables::CurrentLevelNo, 1, false));
}
BENCHMARK(BM_GetInt);

void BM_GetIntMissing(benchmark::State& state) {
  Store();
  for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetInt("NeverWritten", 7, false));
}
BENCHMARK(BM_GetIntMissing);

void BM_SetFloat(benchmark::State& state) {
  Store();
  float v = 0.1f;
  for (auto _ : state) {
    Prefs::SetFloat(SharedVariables::MusicVolume, v, false);
    v += 0.000123f;  // a new value every time: the entry really changes
  }
}
BENCHMARK(BM_SetFloat);

void BM_GetFloat(benchmark::State& state) {
  Store();
  Prefs::SetFloat(SharedVariables::SoundVolume, 0.7f);
  for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetFloat(SharedVariables::SoundVolume, 1.0f, false));
}
BENCHMARK(BM_GetFloat);

void BM_GetBool(benchmark::State& state) {
  Store();
  Prefs::SetBool(SharedVariables::RemoveAds, true);
  for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetBool(SharedVariables::RemoveAds, false, false));
}
BENCHMARK(BM_GetBool);

// The end-of-frame write after one changed value.
void BM_SaveOneChange(benchmark::State& state) {
  Store();
  int v = 0;
  for (auto _ : state) {
    Prefs::SetInt(SharedVariables::Coins, ++v);
    engine::PreferenceStore::Save();
  }
}
BENCHMARK(BM_SaveOneChange);

}  // namespace
