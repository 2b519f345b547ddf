/*
 * A delayed enable event and immediate disable and destroy events are logged as strings in one
 * shared list, so each expectation checks order as well as count.
 */
#include "game/toolkit/behaviours/EnableDisable.h"

#include "support/TestEngine.h"

namespace {

class EnableDisableTest : public engine::test::EngineTest {
 protected:
  Morvane::EnableDisable* Make(float delay) {
    // Created inactive so that Delay and the listeners are in place before the first enable.
    auto* e = CreateInactive<Morvane::EnableDisable>("Relay");
    e->Delay = delay;
    e->m_OnEnable.AddListener([this] { events.push_back("enable"); });
    e->m_OnDisable.AddListener([this] { events.push_back("disable"); });
    e->m_OnDestroy.AddListener([this] { events.push_back("destroy"); });
    return e;
  }
  std::vector<std::string> events;
};

TEST_F(EnableDisableTest, EnableEventComesAfterTheDelayUnlessDisabledFirst) {
  auto* e = Make(1.0f);
  e->sceneObject().SetActive(true);
  AdvanceSeconds(0.5);
  e->sceneObject().SetActive(false);
  AdvanceSeconds(1.0);
  // 1.5 s have passed since enabling, beyond the 1 s delay, so disabling cancelled the pending
  // event.
  EXPECT_EQ(events, std::vector<std::string>{"disable"});

  e->sceneObject().SetActive(true);
  AdvanceSeconds(0.99);
  EXPECT_EQ(events.size(), 1u);
  AdvanceSeconds(0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"disable", "enable"}));
  engine::SceneObject::Destroy(&e->sceneObject());
  Step();
  // Destroying an active object raises disable first, then destroy.
  EXPECT_EQ(events, (std::vector<std::string>{"disable", "enable", "disable", "destroy"}));
}

TEST_F(EnableDisableTest, DelayCountsGameTime) {
  auto* e = Make(0.5f);
  SetTimeScale(0);
  e->sceneObject().SetActive(true);
  AdvanceSeconds(2);
  EXPECT_TRUE(events.empty());
  SetTimeScale(1);
  AdvanceSeconds(0.51);
  EXPECT_EQ(events, std::vector<std::string>{"enable"});
}

}  // namespace
