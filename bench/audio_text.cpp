// Typing cost and mixing cost.
//
// - Typing is linear in the text's length: the cost per shown character of a 10,000-character
//   text must stay within 2 times that of a 100-character text. Each run types the whole text,
//   one character per frame (a pause of 0 resumes on the next frame). Only the routine phase of
//   each frame runs, where typing happens, so that the rest of the frame does not hide its cost.
// - The mixer mixes 32 pitched voices for one second of 48 kHz stereo at least 100 times faster
//   than real time: "x_real_time" is seconds of sound mixed per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/toolkit/text/TextAnimation.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A headless engine (no render surface) in a temporary data folder.
struct BenchEngine {
  BenchEngine() {
    char pattern[] = "/tmp/glossmend-bench-XXXXXX";
    dir = mkdtemp(pattern);
    engine::Engine::Options o;
    clock = std::make_shared<engine::ManualClock>();
    o.clock = clock;
    o.dataDir = dir;
    eng = std::make_unique<engine::Engine>(o);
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
  // The routine phase of the next frame alone.
  void RoutinePhase() {
    ++frame;
    t += kFrame;
    eng->routines().BeginFrame(frame, t, t);
    eng->routines().ResumeWaiting(t, t);
  }
  int64_t frame = 1000;
  double t = 1000.0;
  std::string dir;
  std::shared_ptr<engine::ManualClock> clock;
  std::unique_ptr<engine::Engine> eng;
  engine::Scene* scene = nullptr;
};

// A text of `n` characters with a colour tag every 50 characters, as dialogue lines have.
std::string Line(int n) {
  std::string s;
  int shown = 0;
  while (shown < n) {
    if (shown % 50 == 0 && n - shown >= 10) {
      s += "<color=yellow>abcde</color>";
      shown += static_cast<int>(std::string("<color=yellow>abcde</color>").size());
      continue;
    }
    s += static_cast<char>('a' + shown % 26);
    ++shown;
  }
  return s;
}

void BM_TypeLetters(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BenchEngine be;
  auto* field = be.scene->CreateObject("Label")->AddComponent<engine::Text>();
  const std::string text = Line(n);
  be.Frame();
  int64_t typed = 0;
  for (auto _ : state) {
    auto anim = Morvane::TextWritter::TextExtensions::WriteLetter(field, text, 0.0f)->SetIndividualDelay(true);
    anim->Start(true);
    while (anim->IsRunning()) be.RoutinePhase();
    typed += n;
    benchmark::DoNotOptimize(field->text().size());
  }
  state.SetItemsProcessed(typed);
  state.counters["ns_per_char"] =
      benchmark::Counter(static_cast<double>(typed) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypeLetters)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Mix32PitchedVoicesOneSecond(benchmark::State& state) {
  constexpr int kRate = 48000;
  engine::AudioMixer mixer(kRate);
  auto clip = std::make_shared<engine::AudioSamples>();
  clip->channels = 2;
  clip->frequency = kRate;
  clip->samples.resize(2 * kRate);
  for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = std::sin(static_cast<float>(i) * 0.01f);
  for (int v = 0; v < 32; ++v) {
    engine::AudioMixer::VoiceParams p;
    p.gain = 1.0f / 32;
    p.pan = -1.0f + 2.0f * static_cast<float>(v) / 31;
    p.pitch = 0.5 + static_cast<double>(v) / 31;  // 0.5 .. 1.5
    p.loop = true;
    mixer.Play(clip, p, 0.0);
  }
  constexpr int kBlock = 512;
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    for (int done = 0; done < kRate; done += kBlock) {
      mixer.Mix(out.data(), std::min(kBlock, kRate - done));
      benchmark::DoNotOptimize(out.data());
    }
  }
  // Iterations per second = seconds of sound per second of mixing.
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix32PitchedVoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
