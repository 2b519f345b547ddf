// Drag-and-drop tools picked up with the pointer and dropped on their targets, with the
// animation-event receivers that end the dent and hammer repairs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "game/gameplay/Drag.h"
#include "game/gameplay/Stopanim.h"
#include "game/gameplay/Stophammeranim.h"

using namespace engine;

namespace {

// A clip of `length` seconds raising `events` (function names) at the given times.
std::shared_ptr<AnimationClip> Clip(float length, std::vector<std::pair<float, std::string>> events = {}) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = length;
  for (auto& [t, fn] : events) {
    AnimationEvent e;
    e.time = t;
    e.functionName = fn;
    clip->events.push_back(e);
  }
  return clip;
}

class DragToolTest : public gameplay::test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    drag->SetEnabled(false);  // drag-and-drop levels do not use the finger-following tool
    for (int i = 0; i < 3; ++i) cars->Carparts.emplace_back(CreateObject("part" + std::to_string(i)));
    for (int i = 0; i < 2; ++i) cars->Indications.emplace_back(CreateObject("hint" + std::to_string(i)));
    target = Area("part1-area", {1.5f, -2, 0}, 1.0f);
    cars->Carparts[1] = target;
  }

  // An object whose sprite renderer's bounds (a `size` square) are a target area.
  SceneObject* Area(const std::string& name, Vector3 position, float size) {
    SceneObject* obj = CreateObject(name);
    obj->transform().SetPosition(position);
    obj->AddComponent<SpriteRenderer>()->sprite = BoxSprite(size);
    return obj;
  }
  Animator* AnimatorOn(SceneObject* obj, std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> states) {
    auto controller = std::make_shared<AnimatorController>();
    for (auto& [name, clip] : states) controller->states.push_back({name, clip, 1.0f});
    controller->defaultState = "Idle";
    controller->states.push_back({"Idle", nullptr, 1.0f});
    obj->SetActive(false);
    auto* a = obj->AddComponent<Animator>();
    a->controller = controller;
    obj->SetActive(true);
    a->SetEnabled(false);
    return a;
  }
  // A drag tool (tool k taken out of the tools parent) with its box of 0.6.
  Drag* Tool(int k, const std::string& name, Vector3 at) {
    SceneObject* tool = Standalone(k, name, at);
    Drag* d = tool->AddComponent<Drag>();
    tool->GetComponent<BoxCollider2D>()->size = {0.6f, 0.6f};
    return d;
  }
  void PickUp(Vector3 at) {
    PressPointer(ScreenOf(at));
    Step();
  }
  void DragTo(Vector3 at, int frames = 1) {
    MovePointer(ScreenOf(at));
    Step(frames);
  }
  void LetGo() {
    ReleasePointer();
    Step();
  }

  SceneObject* target = nullptr;
};

TEST_F(DragToolTest, ReleasedOutsideItsTargetAToolGoesBackWithDepthZero) {
  Drag* hammer = Tool(1, "Hammer", {-1, 2, 0.5f});
  PickUp({-1, 2, 0});
  EXPECT_FALSE(cars->Indications[0]->activeSelf());
  DragTo({0.2f, 0.4f, 0});
  EXPECT_NEAR(hammer->transform().position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(hammer->transform().position().y, 0.4f, 1e-4f);
  EXPECT_NEAR(hammer->transform().position().z, 0.5f, 1e-4f);
  bar->checkbarvalue = bar2->checkbarvalue = true;
  Input::SetCursorVisible(false);
  LetGo();
  EXPECT_EQ(hammer->transform().position(), Vector3(-1, 2, 0));
  EXPECT_TRUE(Input::cursorVisible());
  EXPECT_FALSE(AnyBarOn());
  EXPECT_TRUE(log().Contains("False"));
}

TEST_F(DragToolTest, PickingUpASecondToolOverwritesTheSharedReturnPoint) {
  Tool(1, "Pump", {-1, 2, 0});
  Drag* second = Tool(2, "CorrectMirror", {1, 3, 0});
  PickUp({-1, 2, 0});
  EXPECT_FALSE(cars->Indications[1]->activeSelf());
  LetGo();
  PickUp({1, 3, 0});
  LetGo();
  EXPECT_EQ(Drag::setPosOnUP, Vector2(1, 3));
  EXPECT_EQ(second->transform().position(), Vector3(1, 3, 0));
}

// Inside means strictly inside: a tool on the edge of its area has not reached it.
TEST_F(DragToolTest, TheTargetsEdgeIsNotInside) {
  SceneObject* area = Area("paint", {0, 0, 0}, 2.0f);
  struct Case {
    Vector3 p;
    bool inside;
  };
  for (Case c : {Case{{0, 0, 5}, true}, Case{{0.99f, -0.99f, 0}, true}, Case{{1, 0, 0}, false}, Case{{0, -1, 0}, false},
                 Case{{-1.01f, 0, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
    EXPECT_EQ(Drag::Inside(c.p, area), c.inside);
  }
  EXPECT_FALSE(Drag::Inside({0, 0, 0}, nullptr));
}

// The hammer dropped on its part plays the hammer animation, whose events strike three times
// and then send tool 5 out.
TEST_F(DragToolTest, TheHammerOnItsPartPlaysTheHammerAnimationToTheEnd) {
  Animator* hammering = AnimatorOn(target, {{"hammeranim", Clip(0.6f, {{0.1f, "cracksound1play"},
                                                                       {0.2f, "cracksound1play1"},
                                                                       {0.3f, "cracksound1play2"},
                                                                       {0.5f, "Stopanimation"}})}});
  target->AddComponent<Stophammeranim>();
  SceneObject* square = MakeTool("Square", nullptr, "hiteffect");
  square->GetComponent<TweenAnimation>()->id = "hiteffect";
  SceneObject* hammer = &Tool(1, "Hammer", {-1, -2, 0})->sceneObject();
  PickUp({-1, -2, 0});
  Sound(0)->Play();
  DragTo({1.5f, -2, 0});
  EXPECT_TRUE(hammering->enabled());
  EXPECT_EQ(hammering->GetCurrentAnimatorStateInfo().name, "hammeranim");
  EXPECT_FALSE(Sound(0)->isPlaying());
  Step();
  EXPECT_EQ(hammer->GetComponent<Drag>(), nullptr);
  LetGo();
  EXPECT_NEAR(hammer->transform().position().x, 1.5f, 1e-4f) << "a tool that started its repair stays";

  AdvanceSeconds(0.15);
  EXPECT_EQ(exits["hiteffect"], 1);
  EXPECT_TRUE(Sound(5)->isPlaying());
  AdvanceSeconds(0.2);
  EXPECT_EQ(exits["hiteffect"], 3);
  EXPECT_TRUE(Sound(6)->isPlaying() && Sound(7)->isPlaying());
  EXPECT_EQ(Exits(5), 0);
  AdvanceSeconds(0.2);
  EXPECT_FALSE(hammering->enabled());
  EXPECT_EQ(Exits(5), 1);
}

// "tool6" on the paint area starts dent animation 1 to 4 in turn; each animation's end gives
// the tool a new Drag, and the end of the fourth sends tool 5 out.
TEST_F(DragToolTest, FourDentPlacementsPlayTheirAnimationsAndTheLastEndFinishesToolFive) {
  Area("paint", {1.5f, 2, 0}, 1.0f);
  SceneObject* dentPart = cars->Carparts[0].Get();
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> states;
  for (int i = 1; i <= 4; ++i)
    states.push_back({"Dentinganim" + std::to_string(i), Clip(0.3f, {{0.3f, "Stopanimation"}})});
  Animator* denting = AnimatorOn(dentPart, states);
  dentPart->AddComponent<Stopanim>();
  SceneObject* tool6 = Standalone(5, "tool6", {-1, 2, 0});
  tool6->AddComponent<Drag>();

  for (int placement = 1; placement <= 4; ++placement) {
    SCOPED_TRACE(placement);
    tool6->transform().SetPosition({-1, 2, 0});
    ASSERT_NE(tool6->GetComponent<Drag>(), nullptr);
    Sound(1)->Play();
    PickUp({-1, 2, 0});
    DragTo({1.5f, 2, 0});
    EXPECT_EQ(GameManager::Dentcounter, placement);
    EXPECT_TRUE(bar->checkbarvalue && bar1->checkbarvalue);
    EXPECT_EQ(denting->GetCurrentAnimatorStateInfo().name, "Dentinganim" + std::to_string(placement));
    EXPECT_EQ(Sound(1)->isPlaying(), placement < 4) << "the fourth placement stops the sounds";
    LetGo();
    EXPECT_FALSE(cars->Indications[0]->activeSelf());
    AdvanceSeconds(0.4);
    EXPECT_FALSE(denting->enabled());
    EXPECT_EQ(Exits(5), placement == 4 ? 1 : 0);
  }
  EXPECT_EQ(GameManager::Dentcounter, 0);
}

// The player takes the parked dent puller again while its pull animation still plays: the new
// Drag arrives while the button is held and gets drags without a press. The tool stays on the
// car's plane and where it was; the next press re-drags it like the first one.
TEST_F(DragToolTest, ADragThatBeganBeforeTheToolsDragExistedLeavesTheToolOnTheCar) {
  Area("paint", {1.5f, 2, 0}, 1.0f);
  SceneObject* dentPart = cars->Carparts[0].Get();
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> states;
  for (int i = 1; i <= 4; ++i)
    states.push_back({"Dentinganim" + std::to_string(i), Clip(0.3f, {{0.3f, "Stopanimation"}})});
  AnimatorOn(dentPart, states);
  dentPart->AddComponent<Stopanim>();
  SceneObject* tool6 = Standalone(5, "tool6", {-1, 2, 0});
  tool6->AddComponent<Drag>();
  PickUp({-1, 2, 0});
  DragTo({1.5f, 2, 0});
  LetGo();
  ASSERT_EQ(GameManager::Dentcounter, 1);
  const Vector3 parked = tool6->transform().position();

  PickUp(parked);  // no Drag on the tool yet: the pull animation plays
  ASSERT_EQ(tool6->GetComponent<Drag>(), nullptr);
  AdvanceSeconds(0.4);
  ASSERT_NE(tool6->GetComponent<Drag>(), nullptr);
  DragTo(parked + Vector3(0.2f, 0.1f, 0), 3);
  EXPECT_EQ(tool6->transform().position(), parked) << "moved by a drag it never got the press of";
  LetGo();
  EXPECT_EQ(tool6->transform().position(), parked) << "snapped to another pick-up point";
  EXPECT_EQ(GameManager::Dentcounter, 1);

  PickUp(parked);
  DragTo(parked + Vector3(0.1f, 0.05f, 0));
  EXPECT_EQ(GameManager::Dentcounter, 2) << "the re-drag did not pull the dent";
  EXPECT_EQ(tool6->transform().position().z, 0.0f);
  LetGo();
}

// A quick drag: the press and the first motion off the tool reach the same frame. The tool is
// taken where the button went down and follows.
TEST_F(DragToolTest, AQuickDragThatLeavesTheToolInThePressFrameStillTakesIt) {
  Drag* hammer = Tool(1, "Hammer", {-1, 2, 0});
  PressPointer(ScreenOf({-1, 2, 0}));
  MovePointer(ScreenOf({0, 1, 0}));
  Step();
  DragTo({0.5f, 0.5f, 0});
  EXPECT_NEAR(hammer->transform().position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(hammer->transform().position().y, 0.5f, 1e-4f);
  EXPECT_FALSE(cars->Indications[0]->activeSelf());
  LetGo();
}

TEST_F(DragToolTest, ADentAnimationEndBeforeTheFourthOnlyReEnablesDragging) {
  SceneObject* tool6 = Standalone(5, "tool6", {-1, 2, 0});
  auto* stop = CreateObject("dents")->AddComponent<Stopanim>();
  GameManager::Dentcounter = 3;
  stop->Stopanimation();
  EXPECT_NE(tool6->GetComponent<Drag>(), nullptr);
  EXPECT_EQ(GameManager::Dentcounter, 3);
  Step();
  EXPECT_EQ(Exits(5), 0);
}

TEST_F(DragToolTest, TheMirrorAndThePumpStartTheirOwnTweens) {
  struct Case {
    const char* name;
    const char* tween;
    bool bars;
  };
  int k = 1;
  for (Case c : {Case{"CorrectMirror", "placemirror", true}, Case{"Pump", "movetoplace", false}}) {
    SCOPED_TRACE(c.name);
    bar->checkbarvalue = false;
    SceneObject* tool = &Tool(k, c.name, {-1, -2, 0})->sceneObject();
    tool->SetActive(false);  // the tween is made from its fields when the object wakes
    auto* own = tool->AddComponent<TweenAnimation>();
    own->id = c.tween;
    own->autoPlay = false;
    own->animationType = TweenAnimation::Kind::LocalMove;
    own->endValueV3 = tool->transform().localPosition();
    tool->SetActive(true);
    int started = 0;
    own->onStart.AddListener([&] { ++started; });
    PickUp({-1, -2, 0});
    DragTo({1.5f, -2, 0}, 2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(bar->checkbarvalue, c.bars);
    EXPECT_EQ(tool->GetComponent<Drag>(), nullptr);
    LetGo();
    Step(5);
    EXPECT_FALSE(AnyBarOn()) << "a bar creeps on after the release";
    ++k;
  }
}

// The polish fades "test" by 0.005 per drag step inside "innercar": 181 steps from 1 reach 0.1.
// Its spray stops when the finished tool's Drag goes, though the tool is never released.
TEST_F(DragToolTest, PolishNeeds181StepsInsideTheCarAndStopsItsSprayWhenDone) {
  Area("innercar", {1, 0, 0}, 2.0f);
  SceneObject* test = Area("test", {-2, 4, 0}, 0.5f);
  SceneObject* polish = &Tool(2, "polish", {-2, -3, 0})->sceneObject();
  ParticleSystem* spray = nullptr;
  {
    SceneObject* child = CreateObject("shine", nullptr, false);
    child->transform().SetParent(&polish->transform());
    spray = child->AddComponent<ParticleSystem>();
    spray->playOnAwake = false;
    child->SetActive(true);
  }
  PickUp({-2, -3, 0});
  EXPECT_TRUE(spray->isPlaying());
  DragTo({-2, -2, 0}, 10);  // outside: nothing
  EXPECT_EQ(Alpha(test), 1.0f);
  DragTo({1, 0, 0}, 180);
  EXPECT_GT(Alpha(test), 0.1f);
  EXPECT_NE(polish->GetComponent<Drag>(), nullptr);
  Step();
  EXPECT_LE(Alpha(test), 0.1f);
  Step();
  EXPECT_EQ(Exits(2), 1);
  EXPECT_EQ(polish->GetComponent<Drag>(), nullptr);
  EXPECT_FALSE(spray->isPlaying());
}

TEST_F(DragToolTest, SprayingToolsRunTheirEffectsOnlyWhileHeld) {
  SceneObject& blowerSound = SoundObject("blower");
  struct Case {
    const char* name;
    bool animates;
  };
  int k = 1;
  for (Case c : {Case{"Blower", false}, Case{"tool8", true}}) {
    SCOPED_TRACE(c.name);
    Drag* tool = Tool(k++, c.name, {-1, 3, 0});
    SceneObject* child = CreateObject("effect", nullptr, false);
    child->transform().SetParent(&tool->transform());
    auto* effect = child->AddComponent<ParticleSystem>();
    effect->playOnAwake = false;
    child->SetActive(true);
    Animator* anim = AnimatorOn(child, {});
    PickUp({-1, 3, 0});
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(anim->enabled(), c.animates);
    if (!c.animates) {
      EXPECT_TRUE(blowerSound.GetComponent<AudioSource>()->isPlaying());
    } else {
      EXPECT_TRUE(Sound(6)->isPlaying());
    }
    LetGo();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FALSE(anim->enabled());
    EXPECT_FALSE(blowerSound.GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(Sound(6)->isPlaying());
    SceneObject::Destroy(&tool->sceneObject());
    Step();
  }
}

TEST_F(DragToolTest, MissingTargetsAreNamedAndSkipped) {
  Tool(5, "tool6", {-1, 2, 0});
  PickUp({-1, 2, 0});
  DragTo({0, 0, 0});
  LetGo();
  EXPECT_TRUE(log().ContainsSubstring("Drag: scene object \"paint\" not found"));
  EXPECT_EQ(GameManager::Dentcounter, 0);
}

}  // namespace
