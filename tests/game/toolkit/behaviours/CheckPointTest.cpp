/*
 * Checkpoints are trigger boxes on the x axis, and a tagged walker is moved into them by setting
 * its position and stepping the engine. A walker tagged Player makes each subscribed
 * CheckPointSystem store that checkpoint's transform. The systems share the static GetCheckPoint
 * event, so whatever is subscribed at that moment, and in which order, decides what Invoke
 * returns.
 */
#include "game/toolkit/behaviours/CheckPoint.h"

#include "engine/physics/Physics3D.h"
#include "game/toolkit/behaviours/CheckPointSystem.h"
#include "support/TestEngine.h"

namespace {

class CheckPointTest : public engine::test::EngineTest {
 protected:
  CheckPoint* MakeCheckPoint(const std::string& name, float x) {
    engine::SceneObject* o = CreateObject(name);
    o->transform().SetPosition({x, 0, 0});
    o->AddComponent<engine::BoxCollider>()->isTrigger = true;
    return o->AddComponent<CheckPoint>();
  }
  engine::SceneObject* MakeWalker(const std::string& tag) {
    engine::SceneObject* o = CreateObject("Walker");
    o->tag = tag;
    // Starts clear of the boxes at 0 and 10, so the first overlap comes from WalkTo.
    o->transform().SetPosition({-50, 0, 0});
    o->AddComponent<engine::BoxCollider>();
    return o;
  }
  void WalkTo(engine::SceneObject* w, float x) {
    w->transform().SetPosition({x, 0, 0});
    // Setting the position alone reports no overlap; the engine has to step before a test reads
    // the result.
    Step(2);
  }
};

TEST_F(CheckPointTest, EverySystemStoresTheCheckpointAndTheLastSubscribedAnswers) {
  auto* first = Create<CheckPointSystem>("First");
  auto* second = Create<CheckPointSystem>("Second");
  CheckPoint* a = MakeCheckPoint("A", 0);
  CheckPoint* b = MakeCheckPoint("B", 10);
  engine::SceneObject* player = MakeWalker("Player");
  WalkTo(player, 0);
  EXPECT_EQ(first->CurrentCheckPoint(), &a->transform());
  EXPECT_EQ(second->CurrentCheckPoint(), &a->transform());

  first->SetEnabled(false);  // unsubscribed: keeps A
  WalkTo(player, 10);
  EXPECT_EQ(first->CurrentCheckPoint(), &a->transform());
  EXPECT_EQ(second->CurrentCheckPoint(), &b->transform());
  first->SetEnabled(true);  // subscribed last now: it answers
  // The second system holds B, so getting A shows that the latest subscriber's answer wins, not
  // the latest checkpoint.
  EXPECT_EQ(CheckPointSystem::GetCheckPoint.Invoke(), &a->transform());
}

TEST_F(CheckPointTest, OtherTagsAndNoSubscriberChangeNothing) {
  MakeCheckPoint("A", 0);
  engine::SceneObject* walker = MakeWalker("Player");
  WalkTo(walker, 0);  // nobody listens: nothing happens
  EXPECT_EQ(CheckPointSystem::GetCheckPoint.Invoke(), nullptr);

  // Created after the player entered, so that earlier entry is not stored here.
  auto* system = Create<CheckPointSystem>("System");
  engine::SceneObject* enemy = MakeWalker("Enemy");
  WalkTo(enemy, 0);
  EXPECT_EQ(system->getCheckPoint(), nullptr);
}

TEST_F(CheckPointTest, ADestroyedCheckpointReadsAsNone) {
  auto* system = Create<CheckPointSystem>("System");
  CheckPoint* a = MakeCheckPoint("A", 0);
  WalkTo(MakeWalker("Player"), 0);
  ASSERT_EQ(system->getCheckPoint(), &a->transform());
  engine::SceneObject::DestroyImmediate(&a->sceneObject());
  EXPECT_EQ(system->getCheckPoint(), nullptr);
}

}  // namespace
