#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Routine.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "support/TestEngine.h"

namespace engine::test {
namespace {

class Probe : public EngineModule {
 public:
  explicit Probe(Events& ev) : ev_(ev) {}
  void RunPhase(FramePhase p) override {
    static const char* names[] = {"PollInput", "FixedStep", "PointerEvents", "Tweens", "Render", "EndOfFrame"};
    ev_.push_back(std::string("phase ") + names[static_cast<int>(p)]);
  }
  void OnComponentRemoved(Component& c) override { ev_.push_back("removed " + c.GetName()); }
  void OnComponentDisabled(Component& c) override { ev_.push_back("disabled " + c.GetName()); }
  void OnSceneUnloaded(Scene& s) override { ev_.push_back("unloaded " + s.name()); }

 private:
  Events& ev_;
};

Routine Phases(Events& ev) {
  for (;;) {
    co_await NextFrame();
    ev.push_back("routine");
    co_await WaitEndOfFrame();
    ev.push_back("end of frame");
  }
}

class Modules : public EngineTest {
 protected:
  Events events;
};

TEST_F(Modules, PhasesRunInFrameOrderAroundTheHooks) {
  auto* r = Create<Recorder>("R", events);
  r->recordFixed = true;
  Step();
  engine().AddModule<Probe>(events);
  r->StartRoutine(Phases(events));
  events.clear();
  Step(1, 0.02);
  EXPECT_EQ(events,
            (Events{"phase PollInput", "R.FixedUpdate", "phase FixedStep", "phase PointerEvents", "R.Update", "routine",
                    "phase Tweens", "R.LateUpdate", "phase Render", "end of frame", "phase EndOfFrame"}));
}

TEST_F(Modules, HearOfRemovalsAtOnceAndOfDisabling) {
  engine().AddModule<Probe>(events);
  auto* a = Create<Recorder>("A", events);
  Step();
  events.clear();
  a->SetEnabled(false);
  a->SetEnabled(true);
  a->sceneObject().SetActive(false);
  a->sceneObject().SetActive(true);
  SceneObject::Destroy(&a->sceneObject());
  EXPECT_EQ(events, (Events{"disabled A", "A.OnDisable", "A.OnEnable", "disabled A", "A.OnDisable", "A.OnEnable",
                            "removed A"}));
  Scene& other = engine().CreateScene("Other");
  engine().UnloadScene(other);
  EXPECT_EQ(events.back(), "unloaded Other");
}

TEST_F(Modules, QuitHooksRunOnceAtTheEndOfTheFrame) {
  struct Quitter : Component {
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
  };
  auto* q = Create<Quitter>("Q");
  Application::Quit();
  EXPECT_EQ(q->quits, 0);
  Step(3);
  EXPECT_EQ(q->quits, 1);
}

TEST_F(Modules, ChangedPreferencesAreWrittenAtTheEndOfTheFrame) {
  struct Writer : Component {
    void Update() override { PreferenceStore::SetInt("Coins", 5); }
  };
  Create<Writer>("W");
  Step();
  EXPECT_FALSE(PreferenceStore::Dirty());
  EXPECT_EQ(PreferenceStore::GetInt("Coins"), 5);
}

}  // namespace
}  // namespace engine::test
