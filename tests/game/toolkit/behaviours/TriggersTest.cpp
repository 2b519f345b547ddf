/*
 * Checks how Triggers relays physics contacts, filtered by tag, to its enter and exit events.
 * MakeTrigger places a zone at the origin whose listeners record the names they receive, and
 * MakeMover supplies bodies that wait outside it. The tests move those bodies by hand and run
 * fixed steps to see what was recorded.
 */
#include "game/toolkit/behaviours/Triggers.h"

#include "engine/physics/BoxCollider2D.h"
#include "support/TestEngine.h"

namespace {

constexpr double kStep = 0.02;  // one fixed step per frame

class TriggersTest : public engine::test::EngineTest {
 protected:
  Triggers* MakeTrigger() {
    engine::SceneObject* o = CreateObject("Zone");
    o->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    auto* t = o->AddComponent<Triggers>();
    t->compareTag = "Player";
    t->onTriggerEnter.AddListener([this](engine::Collider2D* c) { enters.push_back(c->GetName()); });
    t->onTriggerExit.AddListener([this](engine::Collider2D* c) { exits.push_back(c->GetName()); });
    return t;
  }
  engine::SceneObject* MakeMover(const std::string& name, const std::string& tag) {
    engine::SceneObject* o = CreateObject(name);
    o->tag = tag;
    // Far enough from the zone that nothing touches until a test moves the object in.
    o->transform().SetPosition({5, 0, 0});
    o->AddComponent<engine::BoxCollider2D>();
    return o;
  }
  std::vector<std::string> enters, exits;
};

TEST_F(TriggersTest, RelaysEveryStepInsideForTheTagOnly) {
  Triggers* t = MakeTrigger();
  engine::SceneObject* player = MakeMover("Hero", "Player");
  engine::SceneObject* other = MakeMover("Crate", "Untagged");
  player->transform().SetPosition({0, 0, 0});
  // The crate overlaps the zone as well, so only its tag can keep it out of the lists.
  other->transform().SetPosition({0.2f, 0, 0});
  Step(4, kStep);  // enter step, then three steps inside
  // Four steps give three entries: the step of entry itself relays nothing, and each further step
  // inside relays once.
  EXPECT_EQ(enters, (std::vector<std::string>{"Hero", "Hero", "Hero"}));
  EXPECT_EQ(t->TriggeredObject.Get(), player);
  EXPECT_TRUE(t->sceneObject().activeSelf());
  player->transform().SetPosition({5, 0, 0});
  other->transform().SetPosition({5, 0, 0});
  Step(1, kStep);
  EXPECT_EQ(exits, std::vector<std::string>{"Hero"});
  // The reference to the triggering object is dropped on exit, not kept as a last visitor.
  EXPECT_FALSE(t->TriggeredObject);
}

TEST_F(TriggersTest, DisableOnTriggerSwitchesItselfOffAfterTheFirstMatchingStep) {
  Triggers* t = MakeTrigger();
  t->DisableOnTrigger = true;
  t->OnEnterRigidbodyConstraints = engine::RigidbodyConstraints::FreezeAll;
  engine::SceneObject* player = MakeMover("Hero", "Player");
  auto* body = player->AddComponent<engine::Rigidbody>();
  player->transform().SetPosition({0, 0, 0});
  Step(5, kStep);
  // Of the five steps the first is the entry and the second relays and deactivates the zone, so
  // the other three add nothing.
  EXPECT_EQ(enters.size(), 1u);
  EXPECT_FALSE(t->sceneObject().activeSelf());
  EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
}

}  // namespace
