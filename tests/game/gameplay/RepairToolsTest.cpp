// The grinder, the blower and the air pump, which finish their tasks through contacts and
// presses. The grinder and blower are moved by code between physics steps; the pump is pressed
// with the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/Drag.h"
#include "game/gameplay/Grindercollision.h"
#include "game/gameplay/Level5Collision.h"
#include "game/gameplay/Pumpclicked.h"

using namespace engine;
using gameplay::test::kPhysicsStep;

namespace {

class RepairToolTest : public gameplay::test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    drag->SetEnabled(false);
  }

  // A tool k taken out of the tools parent with a Drag, and a head child that carries the
  // contact script T on a trigger box.
  template <class T>
  T* HeadOf(int k, const std::string& name, const std::string& headName) {
    SceneObject* tool = Standalone(k, name, {0, 4, 0});
    tool->AddComponent<Drag>()->sceneObject().GetComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    SceneObject* head = CreateObject(headName, &tool->transform());
    head->transform().SetLocalPosition({0, 0, 0});
    auto* box = head->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.5f, 0.5f};
    return head->AddComponent<T>();
  }
  // Puts the tool on `at`, runs a step, takes it away again, runs a step: one contact entry.
  void Touch(SceneObject& tool, Vector3 at) {
    tool.transform().SetPosition(at);
    Step(1, kPhysicsStep);
    tool.transform().SetPosition({0, 4, 0});
    Step(1, kPhysicsStep);
  }

  SceneObject* RustyDent(const std::string& name, Vector3 at, float rustAlpha) {
    SceneObject* dent = Dirt(name, at, 1.0f, 0.6f);
    dent->tag = "Dents";
    CreateObject("base", &dent->transform())->AddComponent<SpriteRenderer>();
    CreateObject("rustlook", &dent->transform())->AddComponent<SpriteRenderer>()->color = Color(1, 1, 1, rustAlpha);
    return dent;
  }
};

TEST_F(RepairToolTest, FromFullRustTwentyEntriesGrindADentOff) {
  auto* grinder = HeadOf<Grindercollision>(7, "Grinder", "disc");
  SceneObject* tool = &grinder->transform().parent()->GetSceneObject();
  SceneObject* rust = Dirt("rust", {-2, -4, 0});
  SceneObject* rust1 = Dirt("rust1", {2, -4, 0});
  rust->GetComponent<BoxCollider2D>()->SetEnabled(false);
  rust1->GetComponent<BoxCollider2D>()->SetEnabled(false);
  RustyDent("dent", {0, 0, 0}, 1.0f);
  for (int i = 1; i <= 19; ++i) Touch(*tool, {0, 0, 0});
  ASSERT_NE(SceneObject::Find("dent"), nullptr);
  EXPECT_EQ(GameManager::Dentsremovecounter, 0);
  EXPECT_NEAR(Alpha(rust), 1.0f - 19 * 0.05f, 1e-5f);
  Touch(*tool, {0, 0, 0});
  EXPECT_EQ(SceneObject::Find("dent"), nullptr);
  EXPECT_EQ(GameManager::Dentsremovecounter, 1);
  EXPECT_FALSE(AnyBarOn()) << "leaving the dent stops the bars";
}

// Staying on a dent grinds nothing more: only entries count.
TEST_F(RepairToolTest, HoldingTheGrinderOnADentGrindsOnce) {
  auto* grinder = HeadOf<Grindercollision>(7, "Grinder", "disc");
  SceneObject& tool = grinder->transform().parent()->GetSceneObject();
  SceneObject* dent = RustyDent("dent", {0, 0, 0}, 1.0f);
  tool.transform().SetPosition({0, 0, 0});
  Step(10, kPhysicsStep);
  EXPECT_NEAR(Alpha(&dent->transform().GetChild(1)->GetSceneObject()), 0.95f, 1e-6f);
  EXPECT_TRUE(bar1->checkbarvalue && bar->checkbarvalue && bar2->checkbarvalue);
}

// The fourth ground-off dent finishes tool 7 and clears the counter the blower uses next.
TEST_F(RepairToolTest, TheFourthDentFinishesToolSevenAndTheBlowerStartsFromZero) {
  auto* grinder = HeadOf<Grindercollision>(7, "Grinder", "disc");
  SceneObject& tool = grinder->transform().parent()->GetSceneObject();
  Dirt("rust", {-2, -4, 0})->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Dirt("rust1", {2, -4, 0})->GetComponent<BoxCollider2D>()->SetEnabled(false);
  for (int i = 0; i < 4; ++i) RustyDent("dent" + std::to_string(i), {-1.5f + i, 0, 0}, 0.05f);
  for (int i = 0; i < 3; ++i) Touch(tool, {-1.5f + i, 0, 0});
  EXPECT_EQ(GameManager::Dentsremovecounter, 3);
  EXPECT_EQ(Exits(7), 0);
  tool.transform().SetPosition({1.5f, 0, 0});
  Step(2, kPhysicsStep);
  EXPECT_EQ(GameManager::Dentsremovecounter, 0);
  EXPECT_EQ(Exits(7), 1);
  EXPECT_TRUE(AllBarsFull());
  EXPECT_EQ(grinder->GetComponent<BoxCollider2D>(), nullptr);
  EXPECT_EQ(tool.GetComponent<Drag>(), nullptr);
  EXPECT_TRUE(log().Contains("Inside collision"));
}

TEST_F(RepairToolTest, MissingRustSpotsAreNamedAndTheDentStillGrinds) {
  auto* grinder = HeadOf<Grindercollision>(7, "Grinder", "disc");
  RustyDent("dent", {0, 0, 0}, 0.05f);
  Touch(grinder->transform().parent()->GetSceneObject(), {0, 0, 0});
  EXPECT_TRUE(log().ContainsSubstring("Grindercollision: scene object \"rust\" not found"));
  EXPECT_TRUE(log().ContainsSubstring("Grindercollision: scene object \"rust1\" not found"));
  EXPECT_EQ(GameManager::Dentsremovecounter, 1);
}

// The sixth leaf finishes tool 5; a leaf blown once has no collider left and is not counted
// again.
TEST_F(RepairToolTest, TheSixthLeafFinishesToolFive) {
  auto* blower = HeadOf<Level5Collision>(5, "Blower", "nozzle");
  SceneObject& tool = blower->transform().parent()->GetSceneObject();
  SceneObject& sound = SoundObject("blower");
  sound.GetComponent<AudioSource>()->Play();
  std::vector<SceneObject*> leaves;
  for (int i = 0; i < 6; ++i) {
    leaves.push_back(Dirt("leaf" + std::to_string(i), {-2.0f + 0.8f * i, 0, 0}, 1.0f, 0.3f));
    leaves.back()->tag = "Leafs";
  }
  Touch(tool, leaves[0]->transform().position());
  EXPECT_NE(leaves[0]->GetComponent<Rigidbody2D>(), nullptr);
  EXPECT_EQ(leaves[0]->GetComponent<BoxCollider2D>(), nullptr);
  Touch(tool, {-2, 0, 0});  // the same leaf's place again: it has fallen and has no collider
  EXPECT_EQ(GameManager::Dentsremovecounter, 1);
  for (int i = 1; i < 5; ++i) Touch(tool, {-2.0f + 0.8f * i, 0, 0});
  EXPECT_EQ(GameManager::Dentsremovecounter, 5);
  EXPECT_EQ(Exits(5), 0);
  Touch(tool, {-2.0f + 0.8f * 5, 0, 0});
  EXPECT_EQ(Exits(5), 1);
  EXPECT_EQ(GameManager::Dentsremovecounter, 0);
  EXPECT_FALSE(sound.GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(tool.GetComponent<Drag>(), nullptr);
  EXPECT_EQ(blower->GetComponent<BoxCollider2D>(), nullptr);
}

class PumpTest : public RepairToolTest {
 protected:
  void SetUp() override {
    RepairToolTest::SetUp();
    tyre = cars->Carparts.emplace_back(CreateObject("part0")).Get();
    cars->Carparts.emplace_back(CreateObject("part1"));
    tyre = cars->Carparts.emplace_back(CreateObject("tyre")).Get();
    tyre->AddComponent<SpriteRenderer>();
    holder = Standalone(3, "PumpRig", {0, 0, 0});
    SceneObject* pumpObj = CreateObject("Pump", &holder->transform(), false);
    pumpObj->AddComponent<BoxCollider2D>();
    auto* pumping = pumpObj->AddComponent<TweenAnimation>();
    pumping->id = "pumping";
    pumping->autoPlay = false;
    pumping->animationType = TweenAnimation::Kind::LocalMove;
    pumping->onStart.AddListener([this] { ++pumps; });
    pump = pumpObj->AddComponent<Pumpclicked>();
    for (int i = 0; i < 3; ++i) pump->tyres.push_back(BoxSprite(1.0f + i));
    pumpObj->SetActive(true);
    SoundObject("airpump");
  }
  void Press() {
    PressPointer(ScreenOf({0, 0, 0}));
    Step();
    ReleasePointer();
    Step();
  }
  std::shared_ptr<Sprite> Look() const { return tyre->GetComponent<SpriteRenderer>()->sprite; }

  SceneObject* tyre = nullptr;
  SceneObject* holder = nullptr;
  Pumpclicked* pump = nullptr;
  int pumps = 0;
};

// Three quick presses: each look 0.77 s after its press, one exit 0.77 s after the third look.
TEST_F(PumpTest, ThreeQuickPressesInflateTheTyreAndSendThePumpOut) {
  Press();  // pressed at t = 1/60
  Press();  // 3/60
  Press();  // 5/60; now t = 0.1
  EXPECT_EQ(pumps, 3);
  EXPECT_TRUE(SceneObject::Find("airpump")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(pump->pumpcounter, 0);
  AdvanceSeconds(0.7);  // t = 0.8: only the first press's wait is over
  EXPECT_EQ(pump->pumpcounter, 1);
  EXPECT_EQ(Look(), pump->tyres[0]);
  AdvanceSeconds(0.1);  // t = 0.9
  EXPECT_EQ(pump->pumpcounter, 3);
  EXPECT_EQ(Look(), pump->tyres[2]);
  AdvanceSeconds(0.7);  // t = 1.6: the third look came at 0.853
  EXPECT_EQ(Exits(3), 0);
  AdvanceSeconds(0.05);
  EXPECT_EQ(Exits(3), 1);
  Press();
  AdvanceSeconds(1.7);
  EXPECT_EQ(pump->pumpcounter, 4);
  EXPECT_EQ(Look(), pump->tyres[2]) << "a fourth press changes nothing";
  EXPECT_EQ(Exits(3), 1);
}

// Presses far apart: the first two change the tyre's look and leave the pump where it is; only
// the third sends it out.
TEST_F(PumpTest, PressesFarApartLeaveThePumpInPlaceUntilTheThird) {
  for (int press = 1; press <= 3; ++press) {
    SCOPED_TRACE(press);
    Press();
    AdvanceSeconds(2.0);
    EXPECT_EQ(pump->pumpcounter, press);
    EXPECT_EQ(Look(), pump->tyres[static_cast<size_t>(press - 1)]);
    EXPECT_EQ(Exits(3), press == 3 ? 1 : 0);
  }
}

}  // namespace
