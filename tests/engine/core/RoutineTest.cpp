#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "engine/core/Routine.h"
#include "support/TestEngine.h"

namespace engine::test {
namespace {

class Host : public Component {};

class Routines : public EngineTest {
 protected:
  Host* host = nullptr;
  std::vector<int64_t> frames;  // frame counts at which a routine went past a wait
  void SetUp() override { host = Create<Host>("Host"); }
  void Mark() { frames.push_back(Time::frameCount()); }
};

Routine Frames(std::vector<int64_t>& out, int n) {
  out.push_back(Time::frameCount());
  for (int i = 0; i < n; ++i) {
    co_await NextFrame();
    out.push_back(Time::frameCount());
  }
}

TEST_F(Routines, RunUpToTheFirstWaitAtOnceThenOncePerFrame) {
  RoutineHandle h = host->StartRoutine(Frames(frames, 3));
  EXPECT_EQ(frames, (std::vector<int64_t>{0}));
  EXPECT_TRUE(h.Running());
  Step(5);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2, 3}));
  EXPECT_FALSE(h.Running());
  host->StopRoutine(h);  // stopping an ended routine is a no-op
}

Routine WaitGame(std::vector<int64_t>& out, double s) {
  co_await WaitSeconds(s);
  out.push_back(Time::frameCount());
}
Routine WaitReal(std::vector<int64_t>& out, double s) {
  co_await WaitRealSeconds(s);
  out.push_back(Time::frameCount());
}

struct WaitCase {
  const char* name;
  bool realTime;
  double seconds;
  float timeScale;
  int64_t expectedFrame;  // -1: never within 120 frames of 1/60 s
};

class WaitTiming : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTiming, ResumesOnTheFirstFrameTheWaitIsOver) {
  const WaitCase& c = GetParam();
  std::vector<int64_t> frames;
  TestEngine te;
  auto* host = te.Create<Host>("Host");
  te.SetTimeScale(c.timeScale);
  host->StartRoutine(c.realTime ? WaitReal(frames, c.seconds) : WaitGame(frames, c.seconds));
  for (int i = 0; i < 120 && frames.empty(); ++i) te.Step();
  if (c.expectedFrame < 0) EXPECT_TRUE(frames.empty());
  else EXPECT_EQ(frames, (std::vector<int64_t>{c.expectedFrame}));
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitTiming,
                         ::testing::Values(WaitCase{"GameOneSecond", false, 1.0, 1.0f, 60},
                                           WaitCase{"GameHalfSpeed", false, 0.5, 0.5f, 60},
                                           WaitCase{"GameStoppedAtScaleZero", false, 0.5, 0.0f, -1},
                                           WaitCase{"RealOneSecond", true, 1.0, 1.0f, 60},
                                           WaitCase{"RealRunsAtScaleZero", true, 0.5, 0.0f, 30},
                                           WaitCase{"ZeroStillYieldsAFrame", false, 0.0, 1.0f, 1},
                                           WaitCase{"ZeroYieldsAtScaleZero", false, 0.0, 0.0f, 1},
                                           WaitCase{"NegativeActsAsZero", true, -3.0, 1.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, GameWaitResumesWhenTheTimeScaleComesBack) {
  host->StartRoutine(WaitGame(frames, 0.5));
  AdvanceSeconds(0.25);
  SetTimeScale(0);
  AdvanceSeconds(5);
  EXPECT_TRUE(frames.empty());
  SetTimeScale(1);
  AdvanceSeconds(0.25);
  EXPECT_EQ(frames.size(), 1u);
}

Routine Child(std::vector<std::string>& log, int n) {
  log.push_back("child starts");
  for (int i = 0; i < n; ++i) co_await NextFrame();
  log.push_back("child ends " + std::to_string(Time::frameCount()));
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent starts");
  co_await Child(log, 2);
  log.push_back("parent resumes " + std::to_string(Time::frameCount()));
  co_await Child(log, 0);  // no wait inside: runs through at once
  log.push_back("parent ends " + std::to_string(Time::frameCount()));
}

TEST_F(Routines, NestedRoutineRunsToItsEndThenTheParentGoesOn) {
  std::vector<std::string> log;
  RoutineHandle h = host->StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts"}));
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts", "child ends 2", "parent resumes 2",
                                           "child starts", "child ends 2", "parent ends 2"}));
  EXPECT_FALSE(h.Running());
}

Routine Thrower() {
  co_await NextFrame();
  throw std::runtime_error("nested fault");
}
Routine CatchesNested(bool& caught) {
  try {
    co_await Thrower();
  } catch (const std::runtime_error&) {
    caught = true;
  }
}

TEST_F(Routines, FaultInANestedRoutineReachesItsParent) {
  bool caught = false;
  host->StartRoutine(CatchesNested(caught));
  Step();
  EXPECT_TRUE(caught);
  EXPECT_TRUE(log().Messages(LogLevel::Error).empty());
}

TEST_F(Routines, FaultEndsOnlyThatRoutineAndIsLogged) {
  SetRethrowFaults(false);
  host->StartRoutine(Thrower());
  RoutineHandle other = host->StartRoutine(Frames(frames, 3));
  Step(3);
  EXPECT_TRUE(log().Contains("Host: nested fault"));
  EXPECT_EQ(frames.size(), 4u);
  EXPECT_FALSE(other.Running());
}

struct ScopeFlag {
  bool& flag;
  ~ScopeFlag() { flag = true; }
};
Routine Forever(bool& freed) {
  ScopeFlag f{freed};
  for (;;) co_await NextFrame();
}

TEST_F(Routines, OwnerDeactivationEndsThemButDisablingDoesNot) {
  bool freedA = false, freedB = false;
  RoutineHandle a = host->StartRoutine(Forever(freedA));
  host->SetEnabled(false);
  Step(2);
  EXPECT_TRUE(a.Running());
  host->SetEnabled(true);
  host->sceneObject().SetActive(false);
  EXPECT_FALSE(a.Running());
  EXPECT_TRUE(freedA);  // its frame (and locals) went at once
  host->sceneObject().SetActive(true);
  Step();
  EXPECT_FALSE(a.Running());  // reactivation does not bring it back

  // Deactivating a parent ends the routines below it.
  SceneObject* child = CreateObject("Child", &host->transform());
  auto* childHost = child->AddComponent<Host>();
  RoutineHandle b = childHost->StartRoutine(Forever(freedB));
  host->sceneObject().SetActive(false);
  EXPECT_FALSE(b.Running());
  EXPECT_TRUE(freedB);
}

TEST_F(Routines, OwnerDestructionEndsThem) {
  bool freed = false;
  RoutineHandle h = host->StartRoutine(Forever(freed));
  SceneObject::Destroy(host);
  EXPECT_FALSE(h.Running());
  Step();
  EXPECT_TRUE(freed);
}

TEST_F(Routines, StartingOnAnInactiveObjectLogsAndStartsNothing) {
  SetRethrowFaults(false);
  auto* idle = CreateInactive<Host>("Idle");
  bool freed = false;
  RoutineHandle h = idle->StartRoutine(Forever(freed));
  EXPECT_FALSE(h.Running());
  EXPECT_FALSE(freed);  // its body never ran
  EXPECT_TRUE(log().Contains("Host: routine not started: 'Idle' is inactive"));
}

Routine StopsItself(Component& owner, RoutineHandle& self, bool& after) {
  co_await NextFrame();
  owner.StopRoutine(self);
  after = true;  // the frame is freed only when it suspends
  co_await NextFrame();
  after = false;  // never reached
}

Routine DeactivatesItsObject(Component& owner, bool& after) {
  co_await NextFrame();
  owner.sceneObject().SetActive(false);
  after = true;
  co_await NextFrame();
  after = false;
}

Routine DestroysItsObject(Component& owner, bool& after) {
  co_await NextFrame();
  SceneObject::DestroyImmediate(&owner.sceneObject());
  after = true;
  co_await NextFrame();
  after = false;
}

TEST_F(Routines, RoutineEndingItsOwnRunIsSafe) {
  RoutineHandle self;
  bool a = false, b = false, c = false;
  self = host->StartRoutine(StopsItself(*host, self, a));
  auto* second = Create<Host>("Second");
  second->StartRoutine(DeactivatesItsObject(*second, b));
  auto* third = Create<Host>("Third");
  third->StartRoutine(DestroysItsObject(*third, c));
  Step(3);
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
  EXPECT_TRUE(c);
  EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(Routines, StopAllLeavesDelayedCalls) {
  bool freed = false;
  int calls = 0;
  host->StartRoutine(Forever(freed));
  host->Invoke([&] { ++calls; }, 0.1f);
  host->StopAllRoutines();
  EXPECT_TRUE(freed);
  AdvanceSeconds(0.2);
  EXPECT_EQ(calls, 1);
}

Routine WaitsFor(std::function<bool()> cond, std::vector<int64_t>& out, bool until) {
  if (until) co_await WaitUntil(std::move(cond));
  else co_await WaitWhile(std::move(cond));
  out.push_back(Time::frameCount());
}

TEST_F(Routines, ConditionWaitsTestOncePerFrameFromTheNext) {
  bool flag = true;
  std::vector<int64_t> until, whileOn;
  host->StartRoutine(WaitsFor([&] { return flag; }, until, true));     // true already: next frame
  host->StartRoutine(WaitsFor([&] { return flag; }, whileOn, false));  // waits while flag holds
  Step(2);
  EXPECT_EQ(until, (std::vector<int64_t>{1}));
  EXPECT_TRUE(whileOn.empty());
  flag = false;
  Step();
  EXPECT_EQ(whileOn, (std::vector<int64_t>{3}));
}

Routine EndOfFrames(Events& ev, int n) {
  for (int i = 0; i < n; ++i) {
    co_await WaitEndOfFrame();
    ev.push_back("end " + std::to_string(Time::frameCount()));
  }
}

TEST_F(Routines, EndOfFrameWaitRunsAfterLateUpdate) {
  Events ev;
  auto* r = Create<Recorder>("R", ev);
  Step();  // past Start
  ev.clear();
  r->StartRoutine(EndOfFrames(ev, 2));
  Step(2);
  EXPECT_EQ(ev, (Events{"R.Update", "R.LateUpdate", "end 2", "R.Update", "R.LateUpdate", "end 3"}));
  SceneObject::DestroyImmediate(&r->sceneObject());
}

// ------------------------------------------------------------------ delayed calls

TEST_F(Routines, InvokeCountsGameTime) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.5f);
  EXPECT_TRUE(host->IsInvoking());
  AdvanceSeconds(0.25);
  SetTimeScale(0);
  AdvanceSeconds(3);
  EXPECT_EQ(calls, 0);
  SetTimeScale(1);
  AdvanceSeconds(0.26);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(Routines, InvokeRepeatingKeepsItsScheduleUntilCancelled) {
  int calls = 0;
  host->InvokeRepeating([&] { ++calls; }, 0.1f, 0.25f);
  AdvanceSeconds(1.0 + 1e-6, 0.01);  // calls at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(calls, 4);
  host->CancelInvoke();
  EXPECT_FALSE(host->IsInvoking());
  AdvanceSeconds(1);
  EXPECT_EQ(calls, 4);
}

TEST_F(Routines, InvokeRepeatingRefusesANonPositiveRepeat) {
  SetRethrowFaults(false);
  host->InvokeRepeating([] {}, 0, 0);
  EXPECT_FALSE(host->IsInvoking());
  EXPECT_EQ(log().Messages(LogLevel::Error).size(), 1u);
}

TEST_F(Routines, DelayedCallsDieWithTheObjectsActivity) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.1f);
  host->sceneObject().SetActive(false);
  host->sceneObject().SetActive(true);
  AdvanceSeconds(0.5);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine::test
