/*
 * Declares the component and record types that the scene tests load from files, and the SceneTest
 * fixture that runs an engine for them. TestRecorder has a field for each kind of value under test
 * and methods that events can call; its hooks and methods write to the journal, which tests
 * compare with the expected order. A test derives from SceneTest, writes a file with WriteFile(),
 * loads it with LoadNow() and picks objects out with Named().
 */
#pragma once
// Components, records and an engine set-up shared by the scene tests. Everything a test
// component does goes into Journal() as "<Hook>:<object name>" or "<Method>:<object>:<arg>".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneEvent.h"
#include "engine/scene/SceneManager.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace scenetest {

using namespace engine;

// Returned by reference, so tests can clear it between the steps they want to tell apart.
std::vector<std::string>& Journal();

// The numbers matter to the tests: TakeMode notes the value and not the name, so Fast appears as
// 2.
enum class TestMode { Off = 0, Slow = 1, Fast = 2 };
// One bit for each member, so a combination keeps its parts: A and C together are 5.
enum class TestFlags : uint32_t { None = 0, A = 1, B = 2, C = 4 };

// Carries a handle, so that references are also tested inside a record and inside an array of
// records.
struct TestPoint {
  std::string label;
  int weight = 0;
  Handle<SceneObject> anchor;
  GLOSSMEND_DECLARE_RECORD(TestPoint) { GLOSSMEND_MEMBERS(label, weight, anchor); }
};

// Can come from a settings file, shared by its users, or be written inline in a component's
// fields.
struct TestSettings {
  std::string title;
  float volume = 1.0f;
  std::vector<int> levels;
  TestMode mode = TestMode::Off;
  GLOSSMEND_DECLARE_RECORD(TestSettings) { GLOSSMEND_MEMBERS(title, volume, levels, mode); }
};

class TestSprite : public Asset {
 public:
  std::string text;  // the file's contents
};

// The names in the member list are the ones scene files use, for fields and for callable methods
// alike. A new field or method has to be added there before a file can refer to it.
class TestRecorder : public Component {
  GLOSSMEND_DECLARE(TestRecorder) {
    GLOSSMEND_MEMBERS(count, speed, precise, flag, label, small, v2, v3, rot, color, color32, mode, flags, point,
                      points, numbers, target, peer, anyComponent, targets, sprite, settings, onFire, onValue, onMode,
                      onObject, Ping, TakeInt, TakeFloat, TakeString, TakeBool, TakeMode, TakeObject, TakeRecorder,
                      Boom);
  }

 public:
  int count = 0;
  float speed = 0;
  double precise = 0;
  bool flag = false;
  std::string label;
  // The narrow type makes range checks visible: 200 fits, 300 is refused.
  uint8_t small = 0;
  Vector2 v2;
  Vector3 v3;
  Quaternion rot;
  Color color;
  Color32 color32;
  TestMode mode = TestMode::Off;
  TestFlags flags = TestFlags::None;
  TestPoint point;
  std::vector<TestPoint> points;
  std::vector<int> numbers;
  Handle<SceneObject> target;
  // A file gives the object's name here as well; the handle ends up on the TestRecorder of that
  // object.
  Handle<TestRecorder> peer;
  Handle<Component> anyComponent;
  std::vector<Handle<SceneObject>> targets;
  std::shared_ptr<TestSprite> sprite;
  std::shared_ptr<TestSettings> settings;
  SceneEvent onFire;
  SceneEventT<float> onValue;
  SceneEventT<TestMode> onMode;
  SceneEventT<SceneObject*> onObject;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Ping() { Note("Ping"); }
  void TakeInt(int v) { Note("TakeInt", std::to_string(v)); }
  void TakeFloat(float v) { Note("TakeFloat", fmt::format("{}", v)); }
  void TakeString(const std::string& v) { Note("TakeString", v); }
  void TakeBool(bool v) { Note("TakeBool", v ? "true" : "false"); }
  void TakeMode(TestMode m) { Note("TakeMode", std::to_string(static_cast<int>(m))); }
  void TakeObject(SceneObject* o) { Note("TakeObject", o ? o->GetName() : "none"); }
  void TakeRecorder(TestRecorder* r) { Note("TakeRecorder", r ? r->GetName() : "none"); }
  // Throws before anything is noted, so a call leaves no journal entry.
  void Boom() { throw std::runtime_error("boom"); }

  // Without an argument the last colon is dropped too: "Ping:B" against "TakeInt:B:3". An empty
  // string passed to TakeString therefore looks like a call without an argument.
  void Note(const std::string& what, const std::string& arg = "") {
    Journal().push_back(what + ":" + sceneObject().GetName() + (arg.empty() ? "" : ":" + arg));
  }
};

// Adds one field of its own, to show that inherited fields, methods and hooks work through a
// subclass.
class TestDerived : public TestRecorder {
  GLOSSMEND_DECLARE(TestDerived) { GLOSSMEND_MEMBERS(extra); }

 public:
  int extra = 0;
};

// Needs a TestRecorder beside it.
class TestNeedsRecorder : public Component {
  GLOSSMEND_DECLARE(TestNeedsRecorder) {}

 public:
  std::vector<const TypeInfo*> RequiredComponents() const override { return {&TypeOf<TestRecorder>()}; }
};

// The pure virtual method makes it impossible to construct, so a file that lists this type must be
// refused with an error.
class TestAbstract : public Component {
  GLOSSMEND_DECLARE(TestAbstract) {}

 public:
  virtual void Must() = 0;
};

// The fixture content folder of these tests.
std::string FixtureContent();

// The shared test engine over the fixture content folder, with no scene loaded.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Step(int frames = 1) { te_->Step(frames); }
  // Writes `text` to a file in a temporary folder and returns its path.
  std::string WriteFile(const std::string& name, const std::string& text);
  // Throws SceneLoadError if the file can't be loaded. Relative paths are found in the content
  // folder, and WriteFile() supplies the path for temporary files.
  Scene& LoadNow(const std::string& path) { return engine_->sceneManager().LoadSceneFileNow(path); }
  SceneObject* Named(const std::string& path);  // in the active scene, "A/B" for children

  // Owns the engine and the log that the two pointers below refer to.
  std::unique_ptr<test::TestEngine> te_;
  Engine* engine_ = nullptr;
  LogCapture* log_ = nullptr;
  // As the last member it is destroyed first, which is why TearDown() drops the engine explicitly
  // beforehand.
  test::TempFolder temp_{"scene"};
};

}  // namespace scenetest
