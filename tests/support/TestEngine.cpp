#include "support/TestEngine.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "engine/platform/Application.h"

namespace engine::test {

TestEngine::TestEngine(Config config) {
  clock_ = std::make_shared<ManualClock>();
  log_ = std::make_unique<LogCapture>();
  Engine::Options options;
  options.clock = clock_;
  options.dataDir = dataDir_.string();
  options.contentDir = config.contentDir;
  options.rethrowFaults = config.rethrowFaults;
  options.randomSeed = 12345;
  options.logSink = log_->Sink();
  engine_ = std::make_unique<Engine>(options);
  // No test depends on the machine's network.
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  if (config.createScene) engine_->SetActiveScene(engine_->CreateScene("Test"));
}

TestEngine::~TestEngine() {
  engine_.reset();
  log_.reset();
  // The data folder goes with the last member.
}

void TestEngine::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    clock_->Advance(dt);
    engine_->Frame();
  }
}

void TestEngine::AdvanceSeconds(double seconds, double dt) {
  if (!(dt > 0)) throw std::invalid_argument("AdvanceSeconds needs a frame length above 0");
  const double end = clock_->Now() + seconds;
  while (clock_->Now() < end - 1e-12) {
    const double left = end - clock_->Now();
    // A last sliver shorter than a rounding error joins the previous frame.
    const double step = left < dt * (1 + 1e-9) ? left : dt;
    clock_->Advance(step);
    if (end - clock_->Now() < 1e-12) clock_->Set(end);
    engine_->Frame();
  }
}

SceneObject* TestEngine::CreateObject(const std::string& name, Transform* parent, bool active) {
  if (!active) {
    // Built inside a batch so that the object is inactive before anything can wake it.
    engine_->BeginBuild();
    SceneObject* o = parent ? parent->GetSceneObject().scene().CreateObject(name, parent)
                            : engine_->activeScene().CreateObject(name);
    o->SetActive(false);
    engine_->EndBuild();
    return o;
  }
  return parent ? parent->GetSceneObject().scene().CreateObject(name, parent)
                : engine_->activeScene().CreateObject(name);
}

TestEngine::Config ScratchContent(const std::string& name,
                                  const std::function<void(const std::filesystem::path&)>& fill) {
  // One folder per process and name, made and filled on first use.
  static std::map<std::string, TempFolder> folders;
  auto [it, added] = folders.try_emplace(name, "content");
  if (added) fill(it->second.path());
  TestEngine::Config c;
  c.contentDir = it->second.string();
  return c;
}

}  // namespace engine::test
