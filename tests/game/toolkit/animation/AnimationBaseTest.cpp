// The sequence every panel kind follows around its tween: activation, events, the caller's
// action, delays, deactivation and cascades, stepped frame by frame at 60 frames a second.
#include "game/toolkit/animation/AnimationBase.h"

#include <cmath>
#include <limits>

#include "PanelFixture.h"
#include "game/toolkit/animation/DoFade.h"
#include "game/toolkit/animation/DoScale.h"

using engine::Vector3;

namespace {

using Strings = std::vector<std::string>;

// MakePanel leaves the panel inactive, so Active(p) right after the call shows that Show itself
// activates it, before a frame has run.
TEST_F(PanelTest, ShowActivatesAtOnceAndCompletesAfterItsDuration) {
  auto* p = MakePanel<DoScale>("P");
  Record(p);
  p->Show(Noting("action"));
  EXPECT_TRUE(Active(p));
  EXPECT_EQ(journal, Strings{"P show start"});
  // 0.3 s at 60 frames a second: the 18th frame completes it, events before the action.
  Step(17);
  EXPECT_EQ(journal.size(), 1u);
  Step();
  EXPECT_EQ(journal, (Strings{"P show start", "P show complete", "action"}));
  EXPECT_EQ(p->transform().localScale(), Vector3(1, 1, 1));
  Step(30);
  EXPECT_EQ(journal.size(), 3u) << "the action runs once";
}

TEST_F(PanelTest, CompletionFrameCountsTheInitialDelay) {
  struct Case {
    float duration;
    InitialDelays delay;
    int frames;
  };
  // Frames are (delay + duration) × 60: 0.2 + 0.3 s gives 30. FramesUntil steps before it checks,
  // so 1 is the least it can return: the zero-duration row says the action has run by the end of
  // the first frame, not whether it ran inside Show.
  const Case cases[] = {
      {0.3f, {}, 18},
      {0.5f, {}, 30},
      {0.3f, {true, DelayFrom::StaticValue, Delays(3), 0.2f}, 30},
      {0.3f, {false, DelayFrom::StaticValue, Delays(3), 0.2f}, 18},  // rule off: StaticValue ignored
      {0.3f, {true, DelayFrom::FromChild, Delays(3), 0.2f}, 18},     // no children: 0
      {0.0f, {}, 1},
  };
  for (const Case& c : cases) {
    auto* p = MakePanel<DoScale>("P");
    p->ShowDuration = c.duration;
    p->InitialDelay = c.delay;
    p->sceneObject().SetActive(true);
    bool done = false;
    p->Show([&] { done = true; });
    EXPECT_EQ(FramesUntil([&] { return done; }), c.frames) << c.duration << " " << c.delay.StaticValue;
  }
}

// AddIn is Delays::None here and the sum still comes back, so GetDelays does not consult AddIn.
// The switch, off by default, and DelayValue decide: off gives 0, FromChild 0.25 + 0.5 = 0.75,
// StaticValue 0.3, None 0.
TEST_F(PanelTest, GetDelaysSumsTheChildrensHideDurations) {
  auto* p = LivePanel<DoScale>("P");
  auto* a = LivePanel<DoScale>("A");
  auto* b = LivePanel<DoScale>("B");
  a->HideDuration = 0.25f;
  b->HideDuration = 0.5f;
  p->ChildList = {a, b};
  EXPECT_EQ(p->GetDelays(), 0.0f);
  p->InitialDelay = {true, DelayFrom::FromChild, Delays::None, 0.3f};
  EXPECT_FLOAT_EQ(p->GetDelays(), 0.75f);
  p->InitialDelay.DelayValue = DelayFrom::StaticValue;
  EXPECT_FLOAT_EQ(p->GetDelays(), 0.3f);
  p->InitialDelay.DelayValue = DelayFrom::None;
  EXPECT_EQ(p->GetDelays(), 0.0f);
}

TEST_F(PanelTest, HideDeactivatesInItsCompletionFrameBeforeTheAction) {
  auto* p = LivePanel<DoScale>("P");
  Record(p);
  // Starts true, so a false at the end proves both that the action ran and that it found the panel
  // already inactive.
  bool activeInAction = true;
  p->Hide([&] { activeInAction = Active(p); });
  EXPECT_EQ(journal, Strings{"P hide start"});
  Step(17);
  EXPECT_TRUE(Active(p));
  Step();
  EXPECT_FALSE(Active(p));
  EXPECT_FALSE(activeInAction);
  EXPECT_EQ(journal, (Strings{"P hide start", "P hide complete"}));
}

TEST_F(PanelTest, HideWithoutDisableOnHideStaysActiveAtItsHiddenValue) {
  auto* p = LivePanel<DoScale>("P");
  p->DisableOnHide = false;
  p->Hide();
  Step(18);
  EXPECT_TRUE(Active(p));
  EXPECT_EQ(p->transform().localScale(), Vector3::Zero());
}

TEST_F(PanelTest, TimeScaleZeroStopsAllButTimeIndependentPanels) {
  auto* still = LivePanel<DoScale>("Still");
  auto* real = LivePanel<DoScale>("Real");
  real->isTimeIndependent = true;
  bool stillDone = false, realDone = false;
  SetTimeScale(0);
  still->Hide([&] { stillDone = true; });
  real->Hide([&] { realDone = true; });
  // 18 frames are a whole 0.3 s hide in unscaled time. The other panel gets no time at all, so it
  // keeps its scale of 1 and needs the full 18 frames again once the time scale is back.
  Step(18);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(Active(real));
  EXPECT_FALSE(stillDone);
  EXPECT_EQ(still->transform().localScale(), Vector3(1, 1, 1));
  SetTimeScale(1);
  Step(18);
  EXPECT_TRUE(stillDone);
}

TEST_F(PanelTest, PlayOnEnableShowsTwiceWhenShownInactiveButTheActionRunsOnce) {
  auto* p = LivePanel<DoScale>("P");
  // Switched off before PlayOnEnable is set, so that the next activation, the one inside Show, is
  // the first to play a show by itself. Two shows then run side by side and end in the same frame,
  // but the action belongs to the call's own show alone.
  p->sceneObject().SetActive(false);
  p->PlayOnEnable = true;
  Record(p);
  int actions = 0;
  p->Show([&] { ++actions; });
  EXPECT_EQ(journal, (Strings{"P show start", "P show start"}));
  Step(18);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(journal, (Strings{"P show start", "P show start", "P show complete", "P show complete"}));
}

// ---- Cascades ----

class CascadeTest : public PanelTest {
 protected:
  // A parent with children A, B, C, each journaling its show and hide starts.
  void SetUp() override {
    // The parent gets no listeners, so the journal holds the children's starts and whatever a test
    // notes through its own action.
    parent = LivePanel<DoScale>("Parent");
    for (const char* n : {"A", "B", "C"}) {
      auto* c = LivePanel<DoScale>(n);
      c->SelectShowEvents.AddEvents = EventTypes::OnStart;
      c->SelectHideEvents.AddEvents = EventTypes::OnStart;
      std::string name = n;
      c->SelectShowEvents.m_OnStart.AddListener([this, name] { Note(name + " show " + Now()); });
      c->SelectHideEvents.m_OnStart.AddListener([this, name] { Note(name + " hide " + Now()); });
      children.push_back(c);
      parent->ChildList.push_back(c);
    }
  }
  // Journal entries end in the frame number, which makes them a timetable. A test that has not
  // stepped yet starts at frame 0.
  std::string Now() { return std::to_string(engine::Time::frameCount()); }
  // Both directions get the same timing and manner; CallThis alone decides which of them may
  // cascade.
  void Cascade(Delays direction, CallTime when, RunBy how) {
    parent->Callings.CallThis = direction;
    parent->Callings.ShowCall = {when, how};
    parent->Callings.HideCall = {when, how};
  }
  DoScale* parent = nullptr;
  std::vector<DoScale*> children;
};

TEST_F(CascadeTest, AtOnceShowsOneChildPerFrameStartingInTheCallingFrame) {
  Cascade(Delays::Show, CallTime::OnStart, RunBy::RunAllAtOnce);
  Step();  // frame 1
  parent->Show();
  Step(3);
  EXPECT_EQ(journal, (Strings{"A show 1", "B show 2", "C show 3"}));
}

// A starts at frame 0, B after A's 6 frames, C after B's 12 more, at 18. C's own default 0.3 s
// counts too, so the cascade ends at 18 + 18 = 36: not yet at frame 30, over by frame 48.
TEST_F(CascadeTest, OneByOneShowWaitsEachChildsDurationInRealTime) {
  Cascade(Delays::Show, CallTime::OnStart, RunBy::RunOneByOne);
  children[0]->ShowDuration = 0.1f;  // 6 frames
  children[1]->ShowDuration = 0.2f;  // 12 frames
  bool done = false;
  parent->ShowCalls([&] { done = true; });  // the cascade alone, with its completion
  SetTimeScale(0);                          // waits between children count real time
  Step(30);
  EXPECT_EQ(journal, (Strings{"A show 0", "B show 6", "C show 18"}));
  EXPECT_FALSE(done);
  Step(18);
  EXPECT_TRUE(done);
}

// Each child waits for the hide of the one after it in the list, 18 frames at the default 0.3 s.
// The empty action shows that a cascade runs without a caller to tell.
TEST_F(CascadeTest, OneByOneHideGoesFromTheLastChildToTheFirst) {
  Cascade(Delays::Hide, CallTime::OnStart, RunBy::RunOneByOne);
  parent->HideCalls({});
  Step(40);
  EXPECT_EQ(journal, (Strings{"C hide 0", "B hide 18", "A hide 36"}));
}

// The panel's own tween ends in frame 18. The action runs there with the panel still active, and
// A's hide starts. One child per frame puts C at frame 20 and the deactivation at 21. All-at-once
// hides go from first to last, unlike one-by-one hides.
TEST_F(CascadeTest, CompletionCascadeOfAHideRunsTheActionFirstAndDeactivatesAtItsEnd) {
  Cascade(Delays::Hide, CallTime::OnComplete, RunBy::RunAllAtOnce);
  bool activeInAction = false;
  parent->Hide([&] { activeInAction = Active(parent); });
  Step(18);
  EXPECT_TRUE(activeInAction);
  EXPECT_EQ(journal, Strings{"A hide 18"});
  Step(2);
  EXPECT_TRUE(Active(parent)) << "C was hidden in frame 20; completion comes a frame later";
  Step();
  EXPECT_FALSE(Active(parent));
  EXPECT_EQ(journal, (Strings{"A hide 18", "B hide 19", "C hide 20"}));
}

TEST_F(CascadeTest, CompletionCascadeWithEmptyListDeactivatesAtOnce) {
  parent->ChildList.clear();
  for (RunBy how : {RunBy::RunAllAtOnce, RunBy::RunOneByOne}) {
    // The first round leaves the panel inactive, so the second has to switch it on again. With no
    // children the cascade ends in the frame it starts, and deactivation stays at frame 18.
    parent->sceneObject().SetActive(true);
    Cascade(Delays::Hide, CallTime::OnComplete, how);
    parent->Hide();
    Step(18);
    EXPECT_FALSE(Active(parent));
  }
}

// With a completion cascade configured, deactivation hangs on the cascade's end. RunBy::None
// starts none, so that end never comes and the panel stays active at scale zero.
TEST_F(CascadeTest, CompletionCascadeThatRunsNothingLeavesThePanelActive) {
  Cascade(Delays::Hide, CallTime::OnComplete, RunBy::None);
  parent->Hide();
  Step(30);
  EXPECT_TRUE(Active(parent));
  EXPECT_EQ(parent->transform().localScale(), Vector3::Zero());
  EXPECT_TRUE(journal.empty());
}

TEST_F(CascadeTest, StartTimeCascadeEndsWithThePanelsDeactivation) {
  // The parent's own hide (0.1 s) ends long before the one-by-one cascade would reach A.
  Cascade(Delays::Hide, CallTime::OnStart, RunBy::RunOneByOne);
  // The hide takes 6 frames, and B would be due only at frame 18. The 60 frames run well past
  // frame 36, where A would have followed.
  parent->HideDuration = 0.1f;
  parent->Hide();
  Step(60);
  EXPECT_FALSE(Active(parent));
  EXPECT_EQ(journal, Strings{"C hide 0"});
}

// A show starts its cascade first and then runs the action, so A's entry comes before the action's
// in the same frame.
TEST_F(CascadeTest, ShowCompletionStartsTheCascadeBeforeTheAction) {
  Cascade(Delays::Show, CallTime::OnComplete, RunBy::RunAllAtOnce);
  parent->Show(Noting("action"));
  Step(18);
  EXPECT_EQ(journal, (Strings{"A show 18", "action"}));
}

TEST_F(CascadeTest, CallThisWithoutTheDirectionStartsNoCascade) {
  Cascade(Delays::Hide, CallTime::OnStart, RunBy::RunAllAtOnce);
  bool done = false;
  // Called directly, ShowCalls obeys CallThis as well: with only Hide set it runs no child and
  // drops its action instead of calling it at once.
  parent->ShowCalls([&] { done = true; });
  parent->Show();
  Step(20);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(done);
}

// ---- Faults that must not hang, recurse or leave a panel in the wrong state ----

TEST_F(CascadeTest, BadChildDurationsAndMissingChildrenStillLetTheCascadeEnd) {
  children[0]->ShowDuration = std::numeric_limits<float>::quiet_NaN();
  children[1]->ShowDuration = std::numeric_limits<float>::infinity();
  children[2]->ShowDuration = -1.0f;
  // The list becomes A, an empty handle, B and C. C's object is destroyed just below, and the Step
  // lets that take effect before the cascade meets its handle.
  parent->ChildList.insert(parent->ChildList.begin() + 1, engine::Handle<AnimationBase>());
  engine::SceneObject::Destroy(&children[2]->sceneObject());
  Step();
  Cascade(Delays::Show, CallTime::OnStart, RunBy::RunOneByOne);
  bool done = false;
  parent->ShowCalls([&] { done = true; });
  // An unusable wait moves on in the next frame: A at frame 1, B at 2, the end at 3, two steps
  // after the call. The limit of 10 turns an endless wait into a quick -1.
  EXPECT_EQ(FramesUntil([&] { return done; }, 10), 2);
  EXPECT_EQ(journal, (Strings{"A show 1", "B show 2"}));
}

TEST_F(CascadeTest, ACycleInTheChildListsDoesNotRecurse) {
  // Parent -> A -> Parent, and A lists itself as well.
  Cascade(Delays::Show, CallTime::OnStart, RunBy::RunAllAtOnce);
  children[0]->ChildList = {parent, children[0]};
  // With the parent's Callings, A cascades as well: its show would show Parent and A again, and
  // each of those would start another round.
  children[0]->Callings = parent->Callings;
  parent->ChildList = {children[0]};
  parent->Show();
  Step(5);
  EXPECT_EQ(journal, Strings{"A show 0"});
  EXPECT_TRUE(log().ContainsSubstring("Parent lists itself among its descendants"));
  EXPECT_TRUE(log().ContainsSubstring("A lists itself among its descendants"));
}

TEST_F(PanelTest, ShowDuringAHideEndsVisible) {
  auto* p = LivePanel<DoScale>("P");
  Record(p);
  p->Hide(Noting("hide action"));
  // Half way through the 18-frame hide. The hide still completes at frame 18 and the show at 27,
  // which gives the journal its order; the hide's completion must notice the newer show and skip
  // the deactivation.
  Step(9);
  p->Show(Noting("show action"));
  Step(30);
  EXPECT_TRUE(Active(p)) << "the earlier hide must not deactivate the panel shown since";
  EXPECT_EQ(p->transform().localScale(), Vector3(1, 1, 1));
  // Both callers hear back, each once.
  EXPECT_EQ(journal, (Strings{"P hide start", "P show start", "P hide complete", "hide action", "P show complete",
                              "show action"}));
}

// The hide would run to frame 60, while the show covers only frames 6 to 12. For the 48 frames
// after that the older tween must neither shrink the panel nor, at its end, deactivate it.
TEST_F(PanelTest, AShortShowDuringALongHideIsNotUndoneByTheHideTween) {
  auto* p = LivePanel<DoScale>("P");
  p->HideDuration = 1.0f;
  p->ShowDuration = 0.1f;
  p->Hide();
  Step(6);
  p->Show();
  Step(120);
  EXPECT_TRUE(Active(p));
  EXPECT_EQ(p->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(PanelTest, AShortHideDuringALongShowEndsHidden) {
  auto* p = LivePanel<DoScale>("P");
  p->DisableOnHide = false;  // stays in view: the show tween must not pull it back
  p->ShowDuration = 1.0f;
  p->HideDuration = 0.1f;
  int showActions = 0;
  p->Show([&] { ++showActions; });
  Step(6);
  p->Hide();
  Step(120);
  EXPECT_EQ(p->transform().localScale(), Vector3::Zero());
  EXPECT_EQ(showActions, 1) << "the show's caller still hears back";
}

TEST_F(PanelTest, APanelDestroyedMidTweenDropsItsCompletion) {
  auto* p = LivePanel<DoScale>("P");
  bool done = false;
  p->Hide([&] { done = true; });
  Step(5);
  engine::SceneObject::Destroy(&p->sceneObject());
  // Runs past frame 18, where the hide would have completed and called the action.
  Step(30);
  EXPECT_FALSE(done);
}

TEST_F(PanelTest, ShowDuringTheHideCascadeKeepsThePanelActive) {
  auto* p = LivePanel<DoScale>("P");
  auto* c = LivePanel<DoScale>("C");
  p->ChildList = {c};
  p->Callings = {Delays::Hide, {}, {CallTime::OnComplete, RunBy::RunOneByOne}};
  p->Hide();
  Step(20);  // hide done at frame 18, cascade waits C's 0.3 s
  // The cascade would end near frame 36 and deactivate the panel. This show comes in between, at
  // frame 20, and the 40 frames after it pass that point.
  p->Show();
  Step(40);
  EXPECT_TRUE(Active(p));
}

TEST_F(PanelTest, PanelWithoutItsTargetStillCompletes) {
  auto* p = LivePanel<DoFade>("P");  // DoFade without any image
  // Activation has already taken the image as FadeObject, so both the component and the reference
  // go. The hide must still keep its time, call the action and deactivate.
  engine::SceneObject::DestroyImmediate(p->GetComponent<engine::Image>());
  p->FadeObject = nullptr;
  bool done = false;
  p->Hide([&] { done = true; });
  Step(18);
  EXPECT_TRUE(done);
  EXPECT_FALSE(Active(p));
}

}  // namespace
