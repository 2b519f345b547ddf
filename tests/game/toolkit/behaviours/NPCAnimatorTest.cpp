/*
 * Checks how NPCAnimator picks random talking states, replays them in a loop and copes with odd
 * input. MakeNpc builds a controller and a character and keeps its Animator in the fixture,
 * through which State and the tests read what is playing. Each test then calls PlayRandAnimation
 * and steps the engine to let the loops run.
 */
#include "game/toolkit/behaviours/NPCAnimator.h"

#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "support/TestEngine.h"

namespace {

class NPCAnimatorTest : public engine::test::EngineTest {
 protected:
  // A character with states Talking_1..3 whose clips last `length` seconds, and an Idle.
  NPCAnimator* MakeNpc(int range, bool loop, float length = 0.5f) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters["NextClicked"] = false;
    controller->states.push_back({"Idle", nullptr, 1.0f});
    for (int i = 1; i <= 3; ++i) {
      auto clip = std::make_shared<engine::AnimationClip>();
      clip->length = length;
      controller->states.push_back({"Talking_" + std::to_string(i), clip, 1.0f});
    }
    // Created inactive so that the controller, range and loop flag are in place before the
    // components wake.
    engine::SceneObject* o = CreateObject("Npc", nullptr, false);
    animator = o->AddComponent<engine::Animator>();
    animator->controller = controller;
    auto* npc = o->AddComponent<NPCAnimator>();
    npc->rangeValue = range;
    npc->PlayInLoop = loop;
    o->SetActive(true);
    Step();  // Start finds the animator
    return npc;
  }
  std::string State() { return animator->GetCurrentAnimatorStateInfo(0).name; }
  engine::Animator* animator = nullptr;
};

// The range is an exclusive upper bound: 3 allows Talking_1 and Talking_2 but not Talking_3.
TEST_F(NPCAnimatorTest, PlaysOnlyTalkingStatesBelowTheRange) {
  NPCAnimator* npc = MakeNpc(3, false);
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    npc->PlayRandAnimation();
    seen.insert(State());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Talking_1", "Talking_2"}));
}

TEST_F(NPCAnimatorTest, LoopPlaysAgainAfterEachStatesLength) {
  NPCAnimator* npc = MakeNpc(4, true, 0.5f);
  ASSERT_EQ(npc->animator.Get(), animator);
  int plays = 0;
  // Raised first, so the false read after the call can only come from the call itself.
  animator->SetBool("NextClicked", true);
  npc->PlayRandAnimation();
  EXPECT_FALSE(animator->GetBool("NextClicked"));
  for (int i = 0; i < 61; ++i) {  // about a second: two more plays
    std::string before = State();
    float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Step();
    // The same state may be drawn twice running, which leaves the name unchanged; a normalized
    // time that falls back reveals that replay.
    if (animator->GetCurrentAnimatorStateInfo(0).normalizedTime < t || State() != before) ++plays;
  }
  EXPECT_EQ(plays, 2);
  npc->ResetAnimator();
  EXPECT_TRUE(animator->GetBool("NextClicked"));
}

TEST_F(NPCAnimatorTest, ZeroLengthStatesAndTooSmallRangesNeitherHangNorFault) {
  NPCAnimator* npc = MakeNpc(4, true, 0.0f);
  npc->PlayRandAnimation();
  Step(10);  // replays once a frame, no spin within a frame
  EXPECT_TRUE(State().rfind("Talking_", 0) == 0);

  // MakeNpc repoints the fixture's animator, so State() now reads the second character. A range of
  // 1 leaves no number below it, yet Talking_1 still plays.
  NPCAnimator* small = MakeNpc(1, false);
  small->PlayRandAnimation();
  EXPECT_EQ(State(), "Talking_1");
}

TEST_F(NPCAnimatorTest, TwoLoopsRunSideBySideAndEndWithTheObject) {
  NPCAnimator* npc = MakeNpc(4, true, 0.5f);
  npc->PlayRandAnimation();
  npc->PlayRandAnimation();
  // A second call does not replace the first loop; each keeps a routine of its own until the
  // object is deactivated.
  EXPECT_EQ(engine::Engine::Current().routines().Count(), 2u);
  npc->sceneObject().SetActive(false);
  EXPECT_EQ(engine::Engine::Current().routines().Count(), 0u);
}

}  // namespace
