// The contact cleaning of levels one and two, played through the pointer: the finger-following
// tool is pressed down over the dirt and held there, one physics step per frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/physics/Collision2D.h"
#include "game/gameplay/CollisionScript.h"
#include "game/gameplay/CollisionScriptLevel2.h"

using namespace engine;
using gameplay::test::kPhysicsStep;

namespace {

class ContactTest : public gameplay::test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    brush = CreateInactive<ParticleSystem>("Brush");
    brush->playOnAwake = false;
    brush->sceneObject().SetActive(true);
    cars->Brushpaticles = brush;
  }

  // Frames of one physics step until `done` holds; returns how many ran (max + 1: never).
  template <class F>
  int StepUntil(F done, int max) {
    for (int i = 1; i <= max; ++i) {
      Step(1, kPhysicsStep);
      if (done()) return i;
    }
    return max + 1;
  }
  bool Released(int k) const {
    return !cars->Tools[k]->GetComponent<BoxCollider2D>() && !cars->ToolsParent->GetComponent<DragSprite1>();
  }

  ParticleSystem* brush = nullptr;
};

// ---- level one ------------------------------------------------------------------------------

class MudOrder : public ContactTest, public ::testing::WithParamInterface<bool> {};

// Either order of the two mud patches finishes tool 3 when the second fades out, once.
TEST_P(MudOrder, FinishesToolThreeWhenTheSecondPatchFadesOut) {
  const bool mud1First = GetParam();
  ArmTool<CollisionScript>(3);
  SceneObject* first = Dirt(mud1First ? "mud1" : "mud2", {-1, 0, 0}, 0.05f);
  SceneObject* second = Dirt(mud1First ? "mud2" : "mud1", {1, 0, 0}, 0.05f);

  HoldToolAt({-1, 0, 0});
  EXPECT_LE(StepUntil([&] { return Alpha(first) == 0.0f; }, 20), 20);
  EXPECT_TRUE(AnyBarOn());
  EXPECT_TRUE(brush->isPlaying());
  EXPECT_TRUE(Sound(3)->isPlaying());
  EXPECT_EQ(mud1First ? game->Check1 : game->Check2, true);
  EXPECT_FALSE(Released(3));

  MoveToolTo({1, 0, 0});
  EXPECT_LE(StepUntil([&] { return Released(3); }, 20), 20);
  Step(1, kPhysicsStep);
  EXPECT_TRUE(game->Check1 && game->Check2);
  EXPECT_EQ(Alpha(second), 0.0f);
  EXPECT_EQ(Exits(3), 1);
  EXPECT_TRUE(AllBarsFull());
  EXPECT_FALSE(Sound(3)->isPlaying());
  EXPECT_FALSE(brush->isPlaying());
  EXPECT_FALSE(second->GetComponent<BoxCollider2D>());
  EXPECT_TRUE(first->GetComponent<BoxCollider2D>()) << "the patch cleared first keeps its collider";
}
INSTANTIATE_TEST_SUITE_P(Orders, MudOrder, ::testing::Values(true, false));

TEST_F(ContactTest, WaterFadesOutAfter330StepsInContact) {
  ArmTool<CollisionScript>(4);
  SceneObject* water = Dirt("water", {0, 0, 0});
  HoldToolAt({0, 0, 0});
  int fadingSteps = 0;
  float last = Alpha(water);
  for (int i = 0; i < 400 && !Released(4); ++i) {
    Step(1, kPhysicsStep);
    if (Alpha(water) < last) ++fadingSteps;
    last = Alpha(water);
    if (fadingSteps == 1) {
      EXPECT_TRUE(Sound(4)->isPlaying());
    }
  }
  EXPECT_EQ(fadingSteps, 330);
  EXPECT_EQ(Alpha(water), 0.0f);
  EXPECT_TRUE(game->Check1);
  Step(1, kPhysicsStep);
  EXPECT_EQ(Exits(4), 1);
  EXPECT_TRUE(AllBarsFull());
  EXPECT_FALSE(Sound(4)->isPlaying());
}

TEST_F(ContactTest, LiftingTheToolOffTheDirtStopsTheBarsAndTheBrush) {
  ArmTool<CollisionScript>(3);
  Dirt("mud1", {0, 0, 0});
  HoldToolAt({0, 0, 0}, 4);
  ASSERT_TRUE(bar1->checkbarvalue && bar->checkbarvalue);
  ASSERT_TRUE(brush->isPlaying());
  MoveToolTo({0, 3, 0}, 2);
  EXPECT_FALSE(AnyBarOn());
  EXPECT_FALSE(brush->isPlaying()) << "the scrubbing effect stops when its tool leaves the dirt";
}

// A finished task's leftover dirt keeps its collider; touching it with the next tool (the water
// tool runs the same script and sets the same first flag) must not finish the mud task again.
TEST_F(ContactTest, LeftoverMudDoesNotFinishItsTaskAgain) {
  ArmTool<CollisionScript>(3);
  ArmTool<CollisionScript>(4);
  cars->Tools[4]->transform().SetLocalPosition({0, 3, 0});  // out of the way while mudding
  SceneObject* mud1 = Dirt("mud1", {-1, 0, 0}, 0.02f);
  Dirt("mud2", {1, 0, 0}, 0.02f);
  HoldToolAt({-1, 0, 0}, 4);
  MoveToolTo({1, 0, 0}, 4);
  Release();
  ASSERT_EQ(Exits(3), 1);

  // The next tool is brought over the leftover patch (the scene moves the tools parent).
  cars->Tools[4]->transform().SetLocalPosition({0, 0, 0});
  cars->ToolsParent->transform().SetPosition({-1, 0, 0});
  Step(5, kPhysicsStep);
  EXPECT_EQ(Exits(3), 1);
  EXPECT_TRUE(cars->Tools[4]->GetComponent<BoxCollider2D>()) << "the water tool was released by old mud";
  EXPECT_TRUE(mud1->GetComponent<BoxCollider2D>());
}

// Two contacts that each complete the task in the same physics step finish it once, in either
// delivery order.
class SameStep : public ContactTest, public ::testing::WithParamInterface<bool> {};
TEST_P(SameStep, TwoContactsFinishTheTaskOnce) {
  ArmTool<CollisionScript>(3, 2.5f);
  game->Check1 = true;  // mud1 was cleared before: left at alpha 0 with its collider
  SceneObject* a = Dirt(GetParam() ? "mud1" : "mud2", {-0.5f, 0, 0}, GetParam() ? 0.0f : 0.015f);
  Dirt(GetParam() ? "mud2" : "mud1", {0.5f, 0, 0}, GetParam() ? 0.015f : 0.0f);
  (void)a;
  HoldToolAt({0, 0, 0}, 4);
  EXPECT_EQ(Exits(3), 1);
}
INSTANTIATE_TEST_SUITE_P(Orders, SameStep, ::testing::Values(true, false));

// ---- level two ------------------------------------------------------------------------------

struct Patch {
  const char* name;
  bool GameManager::*flag;
};
const Patch kPatches[] = {{"mud1", &GameManager::Check1},
                          {"mud", &GameManager::Check3},
                          {"mud2", &GameManager::Check2},
                          {"tyremud1", &GameManager::Check4},
                          {"tyremud2", &GameManager::Check5}};

class LastPatch : public ContactTest, public ::testing::WithParamInterface<int> {};

// Tool 4 leaves when whichever of the five patches is cleared last fades out.
TEST_P(LastPatch, FinishesToolFourOnTheLastPatch) {
  ArmTool<CollisionScriptLevel2>(4);
  const int last = GetParam();
  for (int i = 0; i < 5; ++i)
    if (i != last) game->*(kPatches[i].flag) = true;
  SceneObject* patch = Dirt(kPatches[last].name, {0, 0, 0}, 0.02f);
  HoldToolAt({0, 0, 0});
  EXPECT_LE(StepUntil([&] { return Released(4); }, 10), 10);
  EXPECT_TRUE(game->*(kPatches[last].flag));
  EXPECT_EQ(Alpha(patch), 0.0f);
  EXPECT_TRUE(log().Contains("finish"));
  Step(1, kPhysicsStep);
  EXPECT_EQ(Exits(4), 1);
  EXPECT_TRUE(AllBarsFull());
}
INSTANTIATE_TEST_SUITE_P(Patches, LastPatch, ::testing::Range(0, 5));

TEST_F(ContactTest, LevelTwoPatchesScrubWithTheirOwnSteps) {
  ArmTool<CollisionScriptLevel2>(4);
  struct Case {
    const char* name;
    float step;
  };
  for (const Case& c : {Case{"mud1", 0.05f}, Case{"mud", 0.05f}, Case{"mud2", 0.09f}, Case{"tyremud1", 0.005f},
                        Case{"tyremud2", 0.005f}, Case{"water", 0.005f}}) {
    SCOPED_TRACE(c.name);
    SceneObject* patch = Dirt(c.name, {0, 0, 0});
    HoldToolAt({0, 0, 0}, 3);  // the contact begins
    const float before = Alpha(patch);
    ASSERT_LT(before, 1.0f);
    Step(1, kPhysicsStep);  // one more step in contact
    EXPECT_NEAR(before - Alpha(patch), c.step, 1e-6);
    EXPECT_FALSE(Released(4));
    Release();
    SceneObject::Destroy(patch);
    Step(1, kPhysicsStep);
  }
}

TEST_F(ContactTest, LevelTwoWaterFinishesToolFourAtOnce) {
  ArmTool<CollisionScriptLevel2>(4);
  SceneObject* water = Dirt("water", {0, 0, 0}, 0.01f);
  HoldToolAt({0, 0, 0}, 3);
  EXPECT_TRUE(Released(4));
  EXPECT_FALSE(water->GetComponent<BoxCollider2D>());
  EXPECT_TRUE(game->Check1);
  EXPECT_FALSE(game->Check2);
  EXPECT_EQ(Exits(4), 1);
  EXPECT_TRUE(AllBarsFull());
}

// A dent with its three children: the dent overlay, the repaired look and a marker.
SceneObject* MakeDent(gameplay::test::LevelTest& t, SceneObject* dent) {
  dent->tag = "Dents";
  for (const char* child : {"overlay", "repaired", "marker"}) {
    SceneObject* c = dent->scene().CreateObject(child, &dent->transform());
    c->AddComponent<SpriteRenderer>()->color = Color(1, 1, 1, std::string(child) == "repaired" ? 0.0f : 0.1f);
  }
  (void)t;
  return dent;
}

TEST_F(ContactTest, TheFourthRepairedDentFinishesToolSix) {
  ArmTool<CollisionScriptLevel2>(6);
  std::vector<SceneObject*> dents;
  for (int i = 0; i < 4; ++i)
    dents.push_back(MakeDent(*this, Dirt("dent" + std::to_string(i), {-1.5f + i, 0, 0}, 0.1f, 0.8f)));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    HoldToolAt({-1.5f + i, 0, 0}, 5);
    Release();
    SceneObject* d = dents[i];
    EXPECT_EQ(Alpha(d), 0.0f);
    EXPECT_EQ(Alpha(&d->transform().GetChild(0)->GetSceneObject()), 0.0f);
    EXPECT_EQ(Alpha(&d->transform().GetChild(1)->GetSceneObject()), 1.0f);
    EXPECT_FALSE(d->GetComponent<BoxCollider2D>()->enabled());
    if (i < 3) {
      EXPECT_EQ(GameManager::Dentcounter, i + 1);
      EXPECT_EQ(d->transform().childCount(), 2) << "the marker goes";
      EXPECT_EQ(Exits(6), 0);
    }
  }
  EXPECT_EQ(GameManager::Dentcounter, 0);
  EXPECT_EQ(Exits(6), 1);
  EXPECT_TRUE(Released(6));
  EXPECT_TRUE(AllBarsFull());
}

TEST_F(ContactTest, LevelTwoCollisionEndStopsTheSounds) {
  auto* script = ArmTool<CollisionScriptLevel2>(4);
  Sound(2)->Play();
  bar1->checkbarvalue = bar2->checkbarvalue = true;
  script->OnTriggerExit2D(nullptr);
  EXPECT_FALSE(AnyBarOn());
  EXPECT_TRUE(Sound(2)->isPlaying()) << "a trigger end leaves the sounds";
  bar1->checkbarvalue = true;
  script->OnCollisionExit2D(Collision2D{});
  EXPECT_FALSE(AnyBarOn());
  EXPECT_FALSE(Sound(2)->isPlaying());
}

TEST_F(ContactTest, WithoutAGameManagerContactsSkipWithAnErrorLine) {
  ArmTool<CollisionScript>(3);
  SceneObject::DestroyImmediate(&game->sceneObject());
  SceneObject* mud = Dirt("mud1", {0, 0, 0}, 0.5f);
  HoldToolAt({0, 0, 0}, 4);
  EXPECT_EQ(Alpha(mud), 0.5f);
  EXPECT_TRUE(log().ContainsSubstring("CollisionScript: GameManager not found"));
}

}  // namespace
