#pragma once
// Test harness for everything built on the engine: a headless Engine on a manual clock.
//
//   #include "support/TestEngine.h"            // (tests/ is on the include path)
//
//   class MyTest : public engine::test::EngineTest {};   // GoogleTest fixture
//   TEST_F(MyTest, Fades) {
//     auto* panel = CreateObject("Panel");                // active object in the active scene
//     auto* fade = panel->AddComponent<DoFade>();          // Awake + OnEnable run at once
//     Step();                                              // one frame of 1/60 s: Start, Update...
//     AdvanceSeconds(0.3);                                 // frames of 1/60 s until 0.3 s passed
//     EXPECT_TRUE(log().Contains("exact line"));           // every log line since set-up
//   }
//
// The engine ends in the fixture's TearDown, so members of a derived fixture (event lists the
// components write to) outlive every hook. Outside a fixture, `engine::test::TestEngine te;`
// gives the same API (one per process at a time, like Engine itself).
//
// What it sets up, in this order:
//   - a temporary data folder (Application::persistentDataPath; removed, with the preference
//     file, when the harness goes);
//   - an Engine with a ManualClock at 0, the content folder from $GLOSSMEND_CONTENT_DIR (ctest
//     sets it to <repo>/content), Random seeded with 12345, and rethrowFaults on: a fault
//     (exception) inside a hook makes Step throw, so the test fails. SetRethrowFaults(false)
//     gives the game's behaviour (the fault is logged as "<TypeName>: <what>" and the frame goes
//     on). The run starts fresh: log switch on, pointer up, empty main-thread queue, application
//     defaults, no vibration, nothing scripted in the SDK sandbox, every SDK stand-in as a new
//     install's (all of it the engine's own, gone with it);
//   - the run's reachability forced to "reachable", so that no test depends on the network;
//   - an empty active scene named "Test" (build index -1);
//   - a LogCapture collecting every log line of the run from its first, and any written outside
//     it while the harness lives (the console also prints them).
//
// Time: Step(frames, dt) advances the manual clock by dt and runs a frame, `frames` times.
// AdvanceSeconds(s, dt) runs frames of dt (the last one shorter) until exactly s seconds of
// real clock have passed. SetTimeScale sets the game's time scale (waits in game time stop at 0).
// Nothing runs between calls: hooks of objects created in a test run at once (Awake, OnEnable)
// or in the next Step (Start, updates, routines).
//
// Pointer: PressPointer / MovePointer / ReleasePointer feed the primary pointer (screen pixels,
// origin bottom-left); the next Step sees the press as a down frame. A press and release
// without a Step between still give a down frame, then an up frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "support/TempFolder.h"

namespace engine::test {

class TestEngine {
 public:
  struct Config {
    bool rethrowFaults = true;
    bool createScene = true;  // an empty active scene named "Test"
    std::string contentDir;   // empty: $GLOSSMEND_CONTENT_DIR
  };
  TestEngine() : TestEngine(Config{}) {}
  explicit TestEngine(Config config);
  ~TestEngine();
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;

  Engine& engine() { return *engine_; }
  ManualClock& clock() { return *clock_; }
  LogCapture& log() { return *log_; }
  Scene& scene() { return engine_->activeScene(); }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

  void Step(int frames = 1, double dt = 1.0 / 60);
  void AdvanceSeconds(double seconds, double dt = 1.0 / 60);
  void SetTimeScale(float scale) { Time::SetTimeScale(scale); }
  void SetRethrowFaults(bool on) { engine_->SetRethrowFaults(on); }

  void PressPointer(Vector2 screenPos) { Input::FeedPointerDown(screenPos); }
  void MovePointer(Vector2 screenPos) { Input::FeedPointerMove(screenPos); }
  void ReleasePointer() { Input::FeedPointerUp(Vector2(Input::mousePosition())); }
  void ReleasePointer(Vector2 screenPos) { Input::FeedPointerUp(screenPos); }

  // An object in the active scene (or under `parent`), active unless `active` is false.
  SceneObject* CreateObject(const std::string& name = "Object", Transform* parent = nullptr, bool active = true);
  // An object with one component T (constructed from `args`); returns the component.
  template <class T, class... Args>
  T* Create(const std::string& name, Args&&... args) {
    return CreateObject(name)->AddComponent<T>(std::forward<Args>(args)...);
  }
  // Same on an object created inactive: no hooks run until it is activated.
  template <class T, class... Args>
  T* CreateInactive(const std::string& name, Args&&... args) {
    return CreateObject(name, nullptr, false)->AddComponent<T>(std::forward<Args>(args)...);
  }

 private:
  TempFolder dataDir_{"test"};
  std::shared_ptr<ManualClock> clock_;
  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<Engine> engine_;
};

// GoogleTest fixture: a TestEngine per test, with its API at hand.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : te_(std::make_unique<TestEngine>()) {}
  explicit EngineTest(TestEngine::Config config) : te_(std::make_unique<TestEngine>(config)) {}

  TestEngine& te() { return *te_; }
  Engine& engine() { return te_->engine(); }
  ManualClock& clock() { return te_->clock(); }
  LogCapture& log() { return te_->log(); }
  Scene& scene() { return te_->scene(); }
  const std::filesystem::path& dataDir() const { return te_->dataDir(); }

  void Step(int frames = 1, double dt = 1.0 / 60) { te_->Step(frames, dt); }
  void AdvanceSeconds(double seconds, double dt = 1.0 / 60) { te_->AdvanceSeconds(seconds, dt); }
  void SetTimeScale(float scale) { te_->SetTimeScale(scale); }
  void SetRethrowFaults(bool on) { te_->SetRethrowFaults(on); }
  void PressPointer(Vector2 p) { te_->PressPointer(p); }
  void MovePointer(Vector2 p) { te_->MovePointer(p); }
  void ReleasePointer() { te_->ReleasePointer(); }
  void ReleasePointer(Vector2 p) { te_->ReleasePointer(p); }

  SceneObject* CreateObject(const std::string& name = "Object", Transform* parent = nullptr, bool active = true) {
    return te_->CreateObject(name, parent, active);
  }
  template <class T, class... Args>
  T* Create(const std::string& name, Args&&... args) {
    return te_->Create<T>(name, std::forward<Args>(args)...);
  }
  template <class T, class... Args>
  T* CreateInactive(const std::string& name, Args&&... args) {
    return te_->CreateInactive<T>(name, std::forward<Args>(args)...);
  }

  // The engine ends in TearDown, before the members of a derived fixture are destroyed (its
  // scene objects may still refer to them in their disable and destroy hooks). A derived
  // fixture that overrides TearDown calls EngineTest::TearDown() at its end.
  void TearDown() override { te_.reset(); }

 private:
  std::unique_ptr<TestEngine> te_;
};

// A content folder of the test program's own: `fill` writes it once per process (the first call
// with that name), and it is removed when the program exits. Returns a Config that uses it.
TestEngine::Config ScratchContent(const std::string& name,
                                  const std::function<void(const std::filesystem::path&)>& fill);

}  // namespace engine::test
