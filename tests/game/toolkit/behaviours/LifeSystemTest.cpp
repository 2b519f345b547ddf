/*
 * Lives are counted between zero and a maximum, and the count is mirrored in a text component.
 * Tests call the component directly or through a button's bound calls, then read remainingLives.
 * Start fills the count and sets up the button, so a step has to follow activation before a test
 * changes or reads anything.
 */
#include "game/toolkit/behaviours/LifeSystem.h"

#include <climits>
#include <functional>

#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/TestEngine.h"

namespace {

class LifeSystemTest : public engine::test::EngineTest {
 protected:
  LifeSystem* MakeLives(int max) {
    // Inactive until the maximum and the text are set, because Start uses both.
    auto* life = CreateInactive<LifeSystem>("Lives");
    life->numberOfLives = max;
    text = CreateObject("Text")->AddComponent<engine::Text>();
    life->livesText = text;
    life->sceneObject().SetActive(true);
    Step();  // Start
    return life;
  }
  engine::Text* text = nullptr;
};

TEST_F(LifeSystemTest, CountStaysWithinZeroAndTheMaximum) {
  struct Case {
    int max, start;
    std::function<void(LifeSystem&)> act;
    int expected;
  };
  // The sum 3 + INT_MAX does not fit in an int, so the limit has to hold without overflowing. A
  // negative maximum such as -2 acts as zero.
  const Case cases[] = {
      {3, 3, [](LifeSystem& l) { l.LoseLife(); }, 2},
      {3, 0, [](LifeSystem& l) { l.LoseLife(); }, 0},
      {3, 3, [](LifeSystem& l) { l.AddLife(); }, 3},
      {3, 1, [](LifeSystem& l) { l.AddLife(5); }, 3},
      {3, 1, [](LifeSystem& l) { l.AddLife(1); }, 2},
      // Past the Part's bounds: never below zero, never wrapped round.
      {3, 1, [](LifeSystem& l) { l.AddLife(-5); }, 0},
      {3, 3, [](LifeSystem& l) { l.AddLife(INT_MAX); }, 3},
      {3, 0, [](LifeSystem& l) { l.AddLife(INT_MIN); }, 0},
      {-2, 0, [](LifeSystem& l) { l.AddLife(); }, 0},
  };
  for (const Case& c : cases) {
    LifeSystem* l = MakeLives(c.max);
    // Written after Start, which would otherwise refill the count. The text still shows the full
    // count here, so the call under test must refresh it even when it leaves the number unchanged,
    // as losing a life at 0 does.
    l->remainingLives = c.start;
    c.act(*l);
    EXPECT_EQ(l->remainingLives, c.expected) << c.max << " " << c.start;
    EXPECT_EQ(text->text(), std::to_string(c.expected));
  }
}

TEST_F(LifeSystemTest, StartsFullShowsTheCountAndKeepsTheScenesButtonListeners) {
  auto* life = CreateInactive<LifeSystem>("Lives");
  auto* t = CreateObject("Text")->AddComponent<engine::Text>();
  auto* button = CreateObject("Retry")->AddComponent<engine::Button>();
  int codeCalls = 0;
  button->onClick.AddListener([&] { ++codeCalls; });
  life->livesText = t;
  life->FailRewardedAds = button;
  life->sceneObject().SetActive(true);
  // The maximum was left at its default, so Start fills the count to 3; it also replaces the
  // listener added above.
  Step();
  EXPECT_EQ(life->remainingLives, 3);
  EXPECT_EQ(t->text(), "3");
  EXPECT_EQ(button->onClick.ListenerCount(), 1u) << "the earlier code listener is replaced by an empty one";
  button->onClick.Invoke();
  EXPECT_EQ(codeCalls, 0);
}

TEST_F(LifeSystemTest, BothAddLifeCallsBindInAScene) {
  // The two AddLife entries differ only in "arg": without it one life is added, with it the given
  // number. The calls run in order, taking the count from 5 down to 2, then to 3 and back to 5.
  engine::SceneDocument doc{"lives.json", engine::Json::parse(R"({"objects": [
    {"name": "Lives", "components": [{"type": "LifeSystem", "fields": {"numberOfLives": 5}}]},
    {"name": "Bonus", "components": [{"type": "Button", "fields": {"onClick": {"calls": [
      {"target": {"ref": "Lives"}, "component": "LifeSystem", "method": "LoseLife"},
      {"target": {"ref": "Lives"}, "component": "LifeSystem", "method": "LoseLife"},
      {"target": {"ref": "Lives"}, "component": "LifeSystem", "method": "LoseLife"},
      {"target": {"ref": "Lives"}, "component": "LifeSystem", "method": "AddLife"},
      {"target": {"ref": "Lives"}, "component": "LifeSystem", "method": "AddLife", "arg": 2}]}}}]}]})")};
  auto built = engine::BuildScene(doc, scene());
  engine::ActivateRoots(built);
  // Runs Start, so the count is 5 before the button is invoked.
  Step();
  // Roots come in document order: Lives is 0 and Bonus is 1.
  built.roots[1]->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(built.roots[0]->GetComponent<LifeSystem>()->remainingLives, 5 - 3 + 1 + 2);
}

}  // namespace
