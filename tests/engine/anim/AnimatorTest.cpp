/*
 * Drives Animator in a test engine with frames of 0.1 s and checks the resulting transforms,
 * colours, sprites, state info, event calls and log text. One fixture builds clips from inline
 * JSON and controllers in memory; the other writes asset files to a scratch directory and loads
 * them through Assets. Events raised by a clip land in a receiver component that appends to the
 * fixture's string list through a static pointer, so SetUp must set that pointer before an event
 * fires. The expected values come from counting steps, so changing the step length means
 * recalculating them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

// Receives animation events through its declared scene-callable methods.
struct EventReceiver : Component {
  // The methods listed here are the ones clip events call by name. Note is left out because it is
  // only the shared helper behind them.
  GLOSSMEND_DECLARE_AS(EventReceiver, "AnimEventReceiver") { GLOSSMEND_MEMBERS(Hit, Count, Say, Stop, Boom); }

 public:
  // Static because AddComponent creates the receiver without handing it anything. Note
  // dereferences it unchecked, so a fixture that lets events reach this component must set it
  // first.
  static inline std::vector<std::string>* calls = nullptr;
  int frame = 0;  // frames seen, counted in Update (animators run after it)
  void Update() override { ++frame; }
  // The suffix is the number of Updates this component has seen. As Update comes before the
  // animators, an event raised in the very first step is recorded with "@1", not "@0".
  void Note(const std::string& s) { calls->push_back(s + "@" + std::to_string(frame)); }
  void Hit() { Note("Hit"); }
  void Count(int n) { Note("Count " + std::to_string(n)); }
  void Say(std::string s) { Note("Say " + s); }
  // Disables the animator from inside its own event dispatch. It needs an Animator on the same
  // object, which Animated provides.
  void Stop() {
    Note("Stop");
    GetComponent<Animator>()->SetEnabled(false);
  }
  void Boom() { throw std::runtime_error("boom"); }
};

GLOSSMEND_DEFINE(EventReceiver);

std::shared_ptr<AnimationClip> Clip(const std::string& json) {
  return AnimationClip::FromJson(Json::parse(json), "animations/test.anim");
}

class AnimatorTest : public test::EngineTest {
 protected:
  static constexpr double kDt = 0.1;

  // GoogleTest builds a new fixture for each test, so the static pointer has to be redirected to
  // the new, empty list each time.
  void SetUp() override { EventReceiver::calls = &calls; }

  // A controller with the given states (name → clip) built in memory.
  std::shared_ptr<AnimatorController> Controller(
      std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> states,
      std::map<std::string, bool> params = {}, std::vector<AnimatorTransition> transitions = {}) {
    auto c = std::make_shared<AnimatorController>();
    // Each state starts at speed 1. A test that wants another speed changes the state afterwards,
    // through the controller it got back.
    for (auto& [name, clip] : states) c->states.push_back({name, clip, 1.0f});
    // The first state listed becomes the default, so the list must not be empty: front() on an
    // empty vector is undefined.
    c->defaultState = c->states.front().name;
    c->parameters = std::move(params);
    c->transitions = std::move(transitions);
    return c;
  }
  // The object's name matters, since the log messages checked below contain 'Car'. The controller
  // arrives only after the Animator has been added, yet tests query the state or call Play before
  // the first Step, so the default state must be available without a frame having run.
  Animator* Animated(std::shared_ptr<AnimatorController> c) {
    SceneObject* o = CreateObject("Car");
    o->AddComponent<EventReceiver>();
    auto* a = o->AddComponent<Animator>();
    a->controller = std::move(c);
    return a;
  }
  std::vector<std::string> calls;
};

TEST_F(AnimatorTest, KeyframesAreInterpolatedEachFrame) {
  auto move = Clip(R"({"curves": [
      {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 2, 0]}]},
      {"property": "localScale", "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 1, "value": [3, 1, 1]}]},
      {"property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]}]})");
  // The JSON gives no length, so it is derived from the last key, at time 1.
  EXPECT_FLOAT_EQ(move->length, 1.0f);
  Animator* a = Animated(Controller({{"Move", move}}));
  Transform& t = a->transform();
  // Three steps reach 0.3 s, so position is 0.3 of the way to (1, 2, 0) and rotation is 0.3 × 90 =
  // 27 degrees. Scale has its first key at 0.5 and keeps that key's value until then.
  Step(3, kDt);
  EXPECT_NEAR(t.localPosition().x, 0.3f, 1e-4);
  EXPECT_NEAR(t.localPosition().y, 0.6f, 1e-4);
  EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4) << "held before the first key";
  EXPECT_NEAR(t.localEulerAngles().z, 27.0f, 1e-2);
  // Now at 0.7 s, which is (0.7 - 0.5) / 0.5 = 0.4 of the way between the scale keys: 1 + 0.4 × 2
  // = 1.8.
  Step(4, kDt);
  EXPECT_NEAR(t.localScale().x, 1.8f, 1e-4);
  // At 1.7 s the pose stays on the last key, but normalizedTime keeps counting past 1 instead of
  // being clamped.
  Step(10, kDt);
  EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-4) << "a clip that does not loop holds its last pose";
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.7f, 1e-4);
}

TEST_F(AnimatorTest, ChildPathsAndColours) {
  // Paths are relative to the animator's object. The second curve names a child that does not
  // exist, and it must not keep the first one from being applied.
  auto fade = Clip(R"({"curves": [
      {"path": "Overlay", "property": "color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [1, 1, 1, 0]}]},
      {"path": "Missing/Child", "property": "localPosition", "keys": [{"time": 0, "value": [5, 5, 5]}]}]})");
  Animator* a = Animated(Controller({{"Fade", fade}}));
  // The child is created after the controller was assigned, so curve paths cannot be bound for
  // good at assignment.
  SceneObject* overlay = CreateObject("Overlay", &a->transform());
  auto* sr = overlay->AddComponent<SpriteRenderer>();
  // At 0.4 s alpha has gone from 1 towards 0 by 0.4, leaving 0.6.
  Step(4, kDt);
  EXPECT_NEAR(sr->color.a, 0.6f, 1e-4);
}

TEST_F(AnimatorTest, LoopingClipWrapsAndRaisesEventsEveryPass) {
  auto spin = Clip(R"({"loop": true, "length": 1,
      "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}],
      "events": [{"time": 0.5, "function": "Hit"}]})");
  Animator* a = Animated(Controller({{"Spin", spin}}));
  // 1.2 s is 0.2 s into the second pass, hence x = 0.2 × 10 = 2. The event has fired once, at 0.5
  // s in frame 5.
  Step(12, kDt);
  EXPECT_NEAR(a->transform().localPosition().x, 2.0f, 1e-3);
  EXPECT_EQ(calls, (std::vector<std::string>{"Hit@5"}));
  // 22 frames in total. The second pass raises the event at 1.5 s, in frame 15; the third would
  // raise it at 2.5 s, which is not reached.
  Step(10, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"Hit@5", "Hit@15"}));
}

TEST_F(AnimatorTest, EventsFireOnTheFrameTheirTimeIsReachedWithTheirArgument) {
  auto clip = Clip(R"({"length": 1, "events": [
      {"time": 0, "function": "Say", "string": "start"},
      {"time": 0.3, "function": "Count", "int": 3},
      {"time": 0.3, "function": "Hit"},
      {"time": 1.0, "function": "Count"}]})");
  Animated(Controller({{"Hit", clip}}));
  // An event at time 0 belongs to the first step and must not be skipped because the clip starts
  // there.
  Step(1, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"Say start@1"}));
  Step(1, kDt);
  EXPECT_EQ(calls.size(), 1u);
  // The third step reaches 0.3 s. Both events at that time fire in the same frame, in the order
  // the clip lists them.
  Step(1, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"Say start@1", "Count 3@3", "Hit@3"}));
  // The event at the very end of the clip fires in frame 10. The remaining 13 frames add nothing,
  // because the clip does not loop.
  Step(20, kDt);
  EXPECT_EQ(calls.back(), "Count 0@10") << "a missing argument is the default";
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(AnimatorTest, EventThatDisablesTheAnimatorStopsIt) {
  auto clip = Clip(R"({"length": 1, "curves": [{"property": "localPosition",
      "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}],
      "events": [{"time": 0.2, "function": "Stop"}, {"time": 0.2, "function": "Hit"}]})");
  Animator* a = Animated(Controller({{"Dent", clip}}));
  // Stop disables the animator in frame 2, so Hit, listed after it at the same time, is not
  // delivered. The pose of that frame, x = 0.2, remains.
  Step(5, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"Stop@2"}));
  EXPECT_NEAR(a->transform().localPosition().x, 0.2f, 1e-4) << "stays where it was";
  a->SetEnabled(true);
  // Playback begins again at time 0, so one step gives 0.1; resuming from the old time would give
  // 0.3.
  a->Play("Dent");
  Step(1, kDt);
  EXPECT_NEAR(a->transform().localPosition().x, 0.1f, 1e-4);
}

TEST_F(AnimatorTest, EventFaultsAndMissingReceiversAreLoggedAndTheFrameGoesOn) {
  // With rethrowing off, the exception from Boom ends up in the log instead of reaching the test.
  SetRethrowFaults(false);
  auto clip = Clip(R"({"length": 1, "events": [{"time": 0.1, "function": "Boom"},
      {"time": 0.1, "function": "Nobody"}, {"time": 0.1, "function": "Hit"}]})");
  Animated(Controller({{"S", clip}}));
  // Hit is listed last at the same time as the two failing events, so its call shows that neither
  // a throwing method nor an unknown name cuts the dispatch short.
  Step(2, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"Hit@1"}));
  EXPECT_TRUE(log().ContainsSubstring("boom"));
  EXPECT_TRUE(log().ContainsSubstring("Nobody"));
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndReportsTheStateLength) {
  auto idle = Clip(R"({"length": 1, "loop": true})");
  auto talk = Clip(R"({"length": 2.5})");
  auto ctl = Controller({{"Idle", idle}, {"Talking_1", talk}});
  ctl->states[1].speed = 0.5f;
  Animator* a = Animated(ctl);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  Step(3, kDt);
  // The switch is visible straight away, with no Step in between. At speed 0.5 the 2.5 s clip is
  // reported as 2.5 / 0.5 = 5 s long.
  a->Play("Talking_1");
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Talking_1"));
  EXPECT_FLOAT_EQ(info.length, 5.0f) << "clip length over the state's speed";
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
  // 0.5 s at speed 0.5 is 0.25 s of clip, or 0.1 of its 2.5 s.
  Step(5, kDt);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-4);

  // An unknown state name is logged and leaves the current state playing.
  a->Play("Talking_9");
  EXPECT_TRUE(log().Contains("Animator: state 'Talking_9' not found on 'Car'"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Talking_1"));
}

TEST_F(AnimatorTest, BoolTransitionsAnyStateAndExitTime) {
  auto c = Clip(R"({"length": 1, "loop": true})");
  auto once = Clip(R"({"length": 0.3})");
  // Wave leaves for Idle without a condition, on exit time 1 alone, which is one full pass of its
  // 0.3 s clip. The other two transitions ignore exit time and wait for their parameter.
  auto ctl = Controller({{"Idle", c}, {"Talking_1", c}, {"Wave", once}}, {{"NextClicked", false}, {"Wave", false}},
                        {{"Talking_1", "Idle", {{"NextClicked", true}}, false, 1.0f},
                         {"AnyState", "Wave", {{"Wave", true}}, false, 1.0f},
                         {"Wave", "Idle", {}, true, 1.0f}});
  Animator* a = Animated(ctl);
  a->Play("Talking_1");
  a->SetBool("NextClicked", false);
  Step(3, kDt);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Talking_1"));
  a->SetBool("NextClicked", true);
  EXPECT_TRUE(a->GetBool("NextClicked"));
  Step(1, kDt);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));

  a->SetBool("Wave", true);
  Step(1, kDt);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Wave"));
  // Cleared before Wave ends; otherwise the AnyState transition would still match after the return
  // to Idle and lead back into Wave.
  a->SetBool("Wave", false);
  Step(2, kDt);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Wave"));
  Step(1, kDt);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle")) << "left at its exit time";

  // Setting an undeclared parameter is logged and does not create it, so reading it back gives
  // false.
  a->SetBool("Unknown", true);
  EXPECT_TRUE(log().Contains("Animator: parameter 'Unknown' does not exist on 'Car'"));
  EXPECT_FALSE(a->GetBool("Unknown"));
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndStartsOverWhenEnabled) {
  auto move = Clip(R"({"curves": [{"property": "localPosition",
      "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]})");
  // Rest comes first and is therefore the default, which lets the test tell starting over from
  // resuming Move.
  auto ctl = Controller({{"Rest", Clip(R"({"length": 1})")}, {"Move", move}});
  Animator* a = Animated(ctl);
  a->Play("Move");
  Step(2, kDt);
  a->SetEnabled(false);
  Step(5, kDt);
  EXPECT_NEAR(a->transform().localPosition().x, 0.2f, 1e-4);
  // Enabling returns to the default state at once, without a Step.
  a->SetEnabled(true);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Rest"));
}

// ---- assets ----

class AnimationFiles : public test::EngineTest {
 protected:
  AnimationFiles() : test::EngineTest(MakeConfig()) {}
  // Static because it runs while the base class is still being constructed, before this object's
  // own part exists.
  static test::TestEngine::Config MakeConfig() {
    return test::ScratchContent("anim", [](const std::filesystem::path& d) {
      std::filesystem::create_directories(d / "animations");
      std::filesystem::create_directories(d / "sprites");
      for (const char* name : {"dent", "fixed"})
        std::ofstream(d / "sprites" / (std::string(name) + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#f00"/></svg>)";
      std::ofstream(d / "animations" / "repair.anim")
          << R"({"length": 1, "curves": [{"property": "sprite", "keys": [{"time": 0, "value": "sprites/dent.svg"},
                                                                          {"time": 0.5, "value": "sprites/fixed.svg"}]}]})";
      // The clip itself is well formed, but its sprite is missing, so loading has to fail on the
      // dependency.
      std::ofstream(d / "animations" / "nosprite.anim")
          << R"({"curves": [{"property": "sprite", "keys": [{"time": 0, "value": "sprites/gone.svg"}]}]})";
      std::ofstream(d / "animations" / "hit.anim")
          << R"({"length": 0.5, "events": [{"time": 0.5, "function": "Hit"}]})";
      std::ofstream(d / "animations" / "bad.anim") << R"({"curves": [{"property": "wobble", "keys": []}]})";
      std::ofstream(d / "animations" / "broken.anim") << "{ not json";
      // The condition leaves out its value on purpose; ControllerLoadsItsClips expects it to read
      // as true.
      std::ofstream(d / "animations" / "npc.controller")
          << R"({"parameters": {"NextClicked": false}, "defaultState": "Hit",
                 "states": [{"name": "Hit", "clip": "animations/hit.anim"}],
                 "transitions": [{"from": "Hit", "to": "Hit", "conditions": [{"parameter": "NextClicked"}]}]})";
      std::ofstream(d / "animations" / "lost.controller")
          << R"({"states": [{"name": "A", "clip": "animations/gone.anim"}]})";
    });
  }
};

TEST_F(AnimationFiles, ControllerLoadsItsClips) {
  auto ctl = Assets::Load<AnimatorController>("animations/npc.controller");
  ASSERT_TRUE(ctl);
  ASSERT_EQ(ctl->states.size(), 1u);
  ASSERT_TRUE(ctl->states[0].clip);
  EXPECT_FLOAT_EQ(ctl->states[0].clip->length, 0.5f);
  EXPECT_EQ(ctl->transitions[0].conditions[0].value, true);
  EXPECT_EQ(ctl->parameters.at("NextClicked"), false);
}

TEST_F(AnimationFiles, AnimatorFieldsAsScenesWriteThem) {
  // Created inactive so the fields are filled in before the component becomes active, as in a
  // scene load.
  auto* a = CreateInactive<Animator>("NPC");
  const TypeInfo* type = TypeRegistry::Get().TypeOf(*a);
  ASSERT_NE(type, nullptr);
  LoadContext ctx("scenes/test.json");
  detail::ReadRecordFields(
      *type, type->fromObject(a),
      Json::parse(R"({"controller": "animations/npc.controller", "speed": 2, "updateMode": "UnscaledTime"})"), ctx, "");
  ASSERT_TRUE(a->controller);
  EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
  a->sceneObject().SetActive(true);
  // With game time at a standstill, the animator can advance only if updateMode was read
  // correctly. The clip gets to 0.2 s, short of its event at 0.5, so no receiver is needed.
  SetTimeScale(0.0f);
  Step(1, 0.1);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-4) << "0.1 s real × speed 2 of 0.5 s";
}

TEST_F(AnimationFiles, SpriteKeysStep) {
  auto clip = Assets::Load<AnimationClip>("animations/repair.anim");
  auto ctl = std::make_shared<AnimatorController>();
  ctl->states.push_back({"Repair", clip, 1.0f});
  ctl->defaultState = "Repair";
  SceneObject* dent = CreateObject("Dent");
  auto* sr = dent->AddComponent<SpriteRenderer>();
  dent->AddComponent<Animator>()->controller = ctl;
  // Sprites cannot be blended, so at 0.4 s the first key still holds; the next step reaches 0.5 s
  // and switches to the second.
  Step(4, 0.1);
  ASSERT_TRUE(sr->sprite);
  EXPECT_EQ(sr->sprite->path, "sprites/dent.svg");
  Step(1, 0.1);
  EXPECT_EQ(sr->sprite->path, "sprites/fixed.svg");
}

TEST_F(AnimationFiles, BadAssetsFailNamingTheFile) {
  struct Case {
    const char* path;
    bool controller;
    // Text the error must contain besides the path being loaded. It differs from path when a
    // dependency is what is missing, so the error has to name both files.
    const char* mentions;
  };
  for (const Case& c : {Case{"animations/bad.anim", false, "animations/bad.anim"},
                        Case{"animations/broken.anim", false, "animations/broken.anim"},
                        Case{"animations/none.anim", false, "animations/none.anim"},
                        Case{"animations/nosprite.anim", false, "sprites/gone.svg"},
                        Case{"animations/lost.controller", true, "animations/gone.anim"}}) {
    try {
      if (c.controller) Assets::Load<AnimatorController>(c.path);
      else Assets::Load<AnimationClip>(c.path);
      // Records the failure without leaving the loop, so the remaining cases are still tried.
      ADD_FAILURE() << c.path << " loaded";
    } catch (const SceneLoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
