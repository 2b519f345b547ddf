// Many objects doing disruptive things to each other from inside their hooks and routines, on
// a fixed seed: under the sanitizers this shows any use of a freed object or frame.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Routine.h"
#include "support/TestEngine.h"

namespace engine::test {
namespace {

// Five seeded runs let components destroy, reparent, switch and spawn objects from inside their
// hooks and coroutines, for 200 frames each. The random choices share one generator, which the
// test reseeds before it builds a fresh engine, so one Roll more or less changes all that follows
// in that run. Chaotic reaches Disrupt through Maybe, on about one call in six, and Wander reaches
// it after each wait; Disrupt in turn adds Chaotic objects and Wander routines. The test keeps the
// scene populated and counts the disruptions, as a run that died out would show nothing.
std::mt19937& Rng() {
  static std::mt19937 rng;
  return rng;
}
int Roll(int n) { return static_cast<int>(Rng()() % static_cast<unsigned>(n)); }

// The pick may be the caller's own object, and it is null when the scene is empty, so the callers
// test it.
SceneObject* AnyObject() {
  auto& objs = Engine::Current().activeScene().objects();
  if (objs.empty()) return nullptr;
  return objs[static_cast<size_t>(Roll(static_cast<int>(objs.size())))].get();
}

void Disrupt(Component& self);

Routine Wander(Component& self) {
  for (;;) {
    switch (Roll(4)) {
      case 0: co_await NextFrame(); break;
      case 1: co_await WaitSeconds(0.01 * Roll(5)); break;
      case 2: co_await WaitEndOfFrame(); break;
      default: co_await WaitUntil([] { return Roll(3) == 0; }); break;
    }
    Disrupt(self);
  }
}

class Chaotic : public Component {
 public:
  void Awake() override { Maybe(); }
  void OnEnable() override { Maybe(); }
  void Start() override {
    StartRoutine(Wander(*this));
    Maybe();
  }
  void Update() override { Maybe(); }
  void LateUpdate() override { Maybe(); }
  void OnDisable() override { Maybe(); }
  // Destruction does not go through Maybe: it leaves at most one object without components, so
  // dying objects can't set off a chain of further disruptions.
  void OnDestroy() override {
    if (Roll(4) == 0) SceneObject::Create("Orphan");  // objects made while others die
  }

 private:
  void Maybe() {
    if (Roll(6) == 0) Disrupt(*this);
  }
};

int gDisruptions = 0;

void Disrupt(Component& self) {
  ++gDisruptions;
  SceneObject* other = AnyObject();
  // Rolls 12 and 13 both land in the default, which makes a new routine twice as likely as any
  // numbered case. No case touches self after its action, since the action may have destroyed it.
  switch (Roll(14)) {
    case 0: SceneObject::Destroy(&self.sceneObject()); break;
    case 1: SceneObject::DestroyImmediate(&self.sceneObject()); break;
    case 2:
      if (other) SceneObject::Destroy(other);
      break;
    case 3:
      if (other) SceneObject::DestroyImmediate(other);
      break;
    case 4:
      if (other) other->SetActive(!other->activeSelf());
      break;
    case 5: self.SetEnabled(!self.enabled()); break;
    case 6: SceneObject::Create("Fresh", Roll(2) ? &self.transform() : nullptr)->AddComponent<Chaotic>(); break;
    case 7:
      if (other) self.transform().SetParent(&other->transform(), Roll(2) == 0);
      break;
    case 8: self.StopAllRoutines(); break;
    case 9: self.Invoke([&self] { self.sceneObject().SetActive(false); }, 0.02f); break;
    case 10:
      if (other) SceneObject::Destroy(other, 0.05f);
      break;
    case 11: self.sceneObject().SetActive(false); break;
    default: self.StartRoutine(Wander(self)); break;
  }
}

TEST(Churn, NothingBreaksWhenObjectsDisruptEachOther) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    Rng().seed(seed);
    TestEngine te;
    for (int i = 0; i < 40; ++i) te.Create<Chaotic>("Start" + std::to_string(i));
    for (int frame = 0; frame < 200; ++frame) {
      te.Step(1, 0.01 + 0.01 * Roll(3));
      // Keep the scene populated and wake some sleepers.
      while (te.scene().objects().size() < 40) te.Create<Chaotic>("Refill");
      for (int i = 0; i < 8; ++i)
        if (SceneObject* o = AnyObject()) o->SetActive(true);
    }
    EXPECT_GT(gDisruptions, 500) << "seed " << seed << ": too quiet to show anything";
    gDisruptions = 0;
  }
}

}  // namespace
}  // namespace engine::test
