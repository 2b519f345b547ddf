/*
 * These tests fix the order in which the engine calls component hooks, and which hooks it leaves
 * out, through creation, activation, destruction and faults. Most of them attach Recorders that
 * append "name.hook" to a shared list, drive the engine by whole frames with Step, and compare the
 * list exactly, so an extra call fails as surely as a missing one. A table covers the plain
 * sequences; the fixture tests cover hooks that act on objects while the engine is calling them.
 * Faulty and Follower raise errors to show that a fault is logged under the component's type name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "Recorder.h"
#include "support/TestEngine.h"

namespace engine::test {
namespace {

// One script and the full list it must produce. The comparison comes before the engine is torn
// down, so a case that ends with a live object lists no OnDisable or OnDestroy for it.
struct LifecycleCase {
  const char* name;
  std::function<void(TestEngine&, Events&)> run;
  Events expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, HooksRunInOrder) {
  Events events;  // outlives the engine: its teardown still runs hooks
  TestEngine te;
  GetParam().run(te, events);
  EXPECT_EQ(events, GetParam().expected);
}

const LifecycleCase kLifecycleCases[] = {
    {"ActiveFromTheStart",
     [](TestEngine& te, Events& ev) {
       SceneObject* o = te.CreateObject("A");
       o->AddComponent<Recorder>(ev);
       te.Step();
       // Destroy takes effect for updates at once, so the next frame brings no second A.Update,
       // only the two closing hooks. The last Step shows that nothing follows them.
       SceneObject::Destroy(o);
       te.Step();
       te.Step();
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}},
    {"InactiveFromTheStart",
     [](TestEngine& te, Events& ev) {
       SceneObject* o = te.CreateObject("A", nullptr, false);
       o->AddComponent<Recorder>(ev);
       te.Step(3);
       ev.push_back("activate");
       o->SetActive(true);
       te.Step();
     },
     {"activate", "A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
    {"DeactivatedAndActivatedAgain",
     [](TestEngine& te, Events& ev) {
       SceneObject* o = te.CreateObject("A");
       o->AddComponent<Recorder>(ev);
       te.Step();
       o->SetActive(false);
       te.Step(2);
       // Waking and starting happen once in a component's life: the second activation brings
       // OnEnable and updates, but neither Awake nor Start.
       o->SetActive(true);
       te.Step();
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnEnable", "A.Update",
      "A.LateUpdate"}},
    {"UnloadedWithItsScene",
     [](TestEngine& te, Events& ev) {
       Scene& other = te.engine().CreateScene("Other");
       SceneObject* o = other.CreateObject("A");
       o->AddComponent<Recorder>(ev);
       te.Step();
       te.engine().UnloadScene(other);
       te.Step();
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}},
    {"DisabledBeforeItsFirstFrame",
     [](TestEngine& te, Events& ev) {
       auto* r = te.Create<Recorder>("A", ev);
       // The component has been enabled once already, hence the OnDisable, but Start waits for the
       // first frame in which it is enabled.
       r->SetEnabled(false);
       te.Step(2);
       r->SetEnabled(true);
       te.Step();
     },
     {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
    {"ComponentDisabledKeepsItsStart",
     [](TestEngine& te, Events& ev) {
       auto* r = te.Create<Recorder>("A", ev);
       te.Step();
       r->SetEnabled(false);
       te.Step();
       r->SetEnabled(true);
       te.Step();
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnEnable", "A.Update",
      "A.LateUpdate"}},
    {"TwoComponentsWakeOneAfterTheOther",
     [](TestEngine& te, Events& ev) {
       SceneObject* o = te.CreateObject("O", nullptr, false);
       o->AddComponent<Recorder>(ev, "first");
       o->AddComponent<Recorder>(ev, "second");
       // No frame is stepped here: the hooks run inside SetActive, and each component gets its
       // OnEnable before the next one wakes.
       o->SetActive(true);
     },
     {"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}},
    {"ChildFollowsItsParent",
     [](TestEngine& te, Events& ev) {
       SceneObject* parent = te.CreateObject("P", nullptr, false);
       // The child is active itself, yet its Recorder stays silent until the parent is activated,
       // because hooks depend on the whole chain above it.
       SceneObject* child = te.CreateObject("C", &parent->transform());
       child->AddComponent<Recorder>(ev);
       ev.push_back("activate parent");
       parent->SetActive(true);
       te.Step();
       parent->SetActive(false);
       EXPECT_TRUE(child->activeSelf());
       EXPECT_FALSE(child->activeInHierarchy());
       te.Step();
     },
     {"activate parent", "C.Awake", "C.OnEnable", "C.Start", "C.Update", "C.LateUpdate", "C.OnDisable"}},
    {"AddedToAnInactiveObject",
     [](TestEngine& te, Events& ev) {
       SceneObject* o = te.CreateObject("A");
       o->SetActive(false);
       o->AddComponent<Recorder>(ev);
       te.Step();
       SceneObject::Destroy(o);
       te.Step();
     },
     {}},  // never awake: no hooks at all, not even on destruction
};

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Lifecycle : public EngineTest {
 protected:
  Events events;
};

TEST_F(Lifecycle, ObjectDestroyedInItsCreationHookNeverStarts) {
  SceneObject* o = CreateObject("A", nullptr, false);
  auto* first = o->AddComponent<Recorder>(events);
  // Destroying the object in the first Awake cancels the rest of the activation. The first
  // component was awake but never enabled, so it gets OnDestroy without OnDisable; the second
  // never woke and gets no hook at all.
  first->onAwake = [](Recorder& self) { SceneObject::Destroy(&self.sceneObject()); };
  o->AddComponent<Recorder>(events, "second");
  o->SetActive(true);
  Handle<SceneObject> h(o);
  EXPECT_TRUE(o->IsDestroying());
  Step(3);
  EXPECT_EQ(events, (Events{"A.Awake", "A.OnDestroy"}));
  EXPECT_FALSE(h);
}

TEST_F(Lifecycle, StartRunsBeforeTheFirstFixedUpdate) {
  auto* r = Create<Recorder>("A", events);
  r->recordFixed = true;
  Step(1, 0.05);
  // The list has to be long enough before entries 2 and 3 are read; entries 0 and 1 are Awake and
  // OnEnable.
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events[2], "A.Start");
  EXPECT_EQ(events[3], "A.FixedUpdate");
}

TEST_F(Lifecycle, DestroyedObjectStopsReceivingUpdatesAtOnce) {
  auto* killer = Create<Recorder>("Killer", events);
  auto* victim = Create<Recorder>("Victim", events);
  Step();
  events.clear();
  // The killer was created first and updates first, so the victim loses its Update in this very
  // frame. Its closing hooks still wait until the LateUpdates are over.
  killer->onUpdate = [victim](Recorder&) { SceneObject::Destroy(&victim->sceneObject()); };
  Step();
  EXPECT_EQ(events, (Events{"Killer.Update", "Killer.LateUpdate", "Victim.OnDisable", "Victim.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenDisableFirst) {
  SceneObject* p = CreateObject("P");
  SceneObject* c = CreateObject("C", &p->transform());
  p->AddComponent<Recorder>(events);
  c->AddComponent<Recorder>(events);
  Handle<SceneObject> hc(c);
  Step();
  events.clear();
  SceneObject::Destroy(p);
  Step();
  // The whole tree is disabled before the first OnDestroy runs, so no OnDestroy meets a child that
  // is still enabled.
  EXPECT_EQ(events, (Events{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_FALSE(hc);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  SceneObject* o = CreateObject("A");
  auto* r = o->AddComponent<Recorder>(events);
  Handle<Recorder> h(r);
  Step();
  events.clear();
  SceneObject::Destroy(r);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);  // a dying component is not found any more
  EXPECT_TRUE(h);                                   // ... but lives until the end of the frame
  Step();
  EXPECT_EQ(events, (Events{"A.OnDisable", "A.OnDestroy"}));
  EXPECT_FALSE(h);
  EXPECT_TRUE(o->components().empty());
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
  SceneObject* o = CreateObject("A");
  Handle<SceneObject> h(o);
  SceneObject::Destroy(o, 0.5f);
  AdvanceSeconds(0.45);
  EXPECT_TRUE(h);
  EXPECT_FALSE(o->IsDestroying());
  // At scale 0 the next two seconds add nothing to the 0.45 counted so far. The final 0.1 brings
  // the count to 0.55, past the delay of 0.5.
  SetTimeScale(0);
  AdvanceSeconds(2);
  EXPECT_TRUE(h);
  SetTimeScale(1);
  AdvanceSeconds(0.1);
  EXPECT_FALSE(h);
}

TEST_F(Lifecycle, DestroyImmediateRunsHooksNow) {
  SceneObject* o = CreateObject("A");
  o->AddComponent<Recorder>(events);
  Handle<SceneObject> h(o);
  SceneObject::DestroyImmediate(o);
  EXPECT_FALSE(h);
  // No frame has passed, so Start never ran, but an enabled component still gets both closing
  // hooks.
  EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyImmediateOfItselfInsideUpdateIsSafe) {
  auto* r = Create<Recorder>("A", events);
  auto* other = Create<Recorder>("B", events);
  (void)other;
  // The closing hooks run nested in A's own Update, before B's. A gets no LateUpdate any more, and
  // its removal from the list must not make the engine skip B in that frame.
  r->onUpdate = [](Recorder& self) { SceneObject::DestroyImmediate(&self.sceneObject()); };
  Step();
  Step();
  EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update",
                            "A.OnDisable", "A.OnDestroy", "B.Update", "B.LateUpdate", "B.Update", "B.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  auto* r = Create<Recorder>("A", events);
  r->onUpdate = [this](Recorder& self) {
    // The count keeps this to one addition: the first frame finds one Recorder and adds the
    // second, the next frame finds two. The new one wakes and is enabled on the spot, but its
    // Start comes at the beginning of the next frame, ahead of all updates.
    if (!self.GetComponent<Recorder>() || self.sceneObject().GetComponents<Recorder>().size() < 2)
      self.sceneObject().AddComponent<Recorder>(events, "added");
  };
  Step();
  EXPECT_EQ(events,
            (Events{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "added.Awake", "added.OnEnable", "A.LateUpdate"}));
  events.clear();
  Step();
  EXPECT_EQ(events, (Events{"added.Start", "A.Update", "added.Update", "A.LateUpdate", "added.LateUpdate"}));
}

TEST_F(Lifecycle, ApplicationNoticesReachActiveEnabledComponents) {
  struct Listener : Component {
    Events* ev;
    explicit Listener(Events* e) : ev(e) {}
    void OnApplicationPause(bool p) override { ev->push_back(GetName() + (p ? ".paused" : ".resumed")); }
    void OnApplicationQuit() override { ev->push_back(GetName() + ".quit"); }
  };
  Create<Listener>("on", &events);
  CreateInactive<Listener>("inactive", &events);
  // This one is enabled on creation and switched off afterwards, so it shows that the notices look
  // at the present state.
  Create<Listener>("disabled", &events)->SetEnabled(false);
  engine().BroadcastPause(true);
  engine().BroadcastPause(false);
  engine().BroadcastQuit();
  EXPECT_EQ(events, (Events{"on.paused", "on.resumed", "on.quit"}));
}

TEST_F(Lifecycle, BuildBatchHoldsHooksUntilTheEnd) {
  engine().BeginBuild();
  SceneObject* a = scene().CreateObject("A");
  a->AddComponent<Recorder>(events);
  SceneObject* b = scene().CreateObject("B", &a->transform());
  b->AddComponent<Recorder>(events);
  SceneObject* c = scene().CreateObject("C");
  c->AddComponent<Recorder>(events);
  // Switched off while the batch is still open, C gets no hooks, although it was active when its
  // Recorder was added. What counts is the state at EndBuild.
  c->SetActive(false);
  EXPECT_TRUE(events.empty());
  engine().EndBuild();
  EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
}

// ------------------------------------------------------------------ faults

class Faulty : public Component {
 public:
  explicit Faulty(std::string hook) : hook_(std::move(hook)) {}
  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  void Start() override { Maybe("Start"); }
  void FixedUpdate() override { Maybe("FixedUpdate"); }
  void Update() override { Maybe("Update"); }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void OnDestroy() override { Maybe("OnDestroy"); }

 private:
  // Throws on each call of the one hook named in the constructor and does nothing in the others.
  void Maybe(const char* hook) {
    if (hook_ == hook) throw std::runtime_error(std::string("boom in ") + hook);
  }
  std::string hook_;
};

class HookFaults : public ::testing::TestWithParam<const char*> {};

TEST_P(HookFaults, AreLoggedAndTheFrameGoesOn) {
  Events events;
  TestEngine te;
  te.SetRethrowFaults(false);
  SceneObject* o = te.CreateObject("F");
  o->AddComponent<Faulty>(GetParam());
  // Created after the faulty object, so its two updates, one in each Step, show that the fault
  // does not cut the frame short for those behind it.
  auto* witness = te.Create<Recorder>("W", events);
  te.Step(1, 0.05);  // long enough for fixed steps
  SceneObject::Destroy(o);
  te.Step();
  EXPECT_TRUE(te.log().Contains(std::string("Faulty: boom in ") + GetParam())) << GetParam();
  // FixedUpdate can run several times in one frame, and the 0.05-second frame holds two fixed
  // steps, each with its own error. The other hooks run once, as the object is destroyed before
  // the second frame.
  EXPECT_EQ(te.log().Messages(LogLevel::Error).size(), std::string(GetParam()) == "FixedUpdate" ? 2u : 1u);
  EXPECT_EQ(std::count(events.begin(), events.end(), "W.Update"), 2);
  (void)witness;
}

TEST_P(HookFaults, FailTheTestWhenRethrown) {
  TestEngine te;  // rethrowFaults on by default
  // The call that throws depends on the hook: Awake and OnEnable fail in AddComponent, Start and
  // the updates in the first Step, and the closing hooks only once the object is destroyed. The
  // lambda therefore covers the whole life of the object.
  auto run = [&] {
    SceneObject* o = te.CreateObject("F");
    o->AddComponent<Faulty>(GetParam());
    te.Step(1, 0.05);
    SceneObject::Destroy(o);
    te.Step();
  };
  EXPECT_THROW(run(), std::runtime_error);
  EXPECT_EQ(te.log().Messages(LogLevel::Error).size(), 1u);  // logged once although it passed several frames
}

INSTANTIATE_TEST_SUITE_P(Hooks, HookFaults,
                         ::testing::Values("Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate",
                                           "OnDisable", "OnDestroy"));

TEST_F(Lifecycle, FaultLinesBypassTheLogSwitch) {
  SetRethrowFaults(false);
  Log::SetEnabled(false);
  Create<Faulty>("F", "Update");
  Step();
  // The switch is static, so it has to be turned on again for the tests that follow. The fault was
  // logged while it was off.
  Log::SetEnabled(true);
  EXPECT_TRUE(log().Contains("Faulty: boom in Update"));
}

TEST_F(Lifecycle, TypeNameDropsTheNamespace) {
  auto* r = Create<Recorder>("A", events);
  EXPECT_STREQ(r->TypeName(), "Recorder");
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

class Follower : public Component {
 public:
  Handle<SceneObject> target;
  int updates = 0;
  void Update() override {
    // Counted before the target is used, so that calls which end in a fault are counted as well.
    ++updates;
    target->transform().Translate({1, 0, 0});  // no test that the target still exists
  }
};

TEST_F(Lifecycle, UsingAnObjectThatIsGoneIsAFaultNotACrash) {
  SetRethrowFaults(false);
  auto* f = Create<Follower>("F");
  SceneObject* t = CreateObject("T");
  f->target = t;
  Step();
  EXPECT_EQ(t->transform().position(), (Vector3{1, 0, 0}));
  // Destroyed at once, the target is gone before the next Update. Both later frames fault, and the
  // count still reaches 3, one good update and two failed ones: a fault does not switch the
  // component off, and each one is logged.
  SceneObject::DestroyImmediate(t);
  Step(2);
  EXPECT_EQ(f->updates, 3);
  EXPECT_EQ(log().Messages(LogLevel::Error),
            (std::vector<std::string>(
                2, "Follower: the SceneObject this refers to does not exist (destroyed or never set)")));
}

}  // namespace
}  // namespace engine::test
