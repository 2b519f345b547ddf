/*
 * Checks three small helpers: delayed calls bound to a scene object, a game state that logs its
 * changes, and a percentage with a float and an integer form. The first two run on the engine
 * fixture, which steps time by hand and captures the log; the percentage is plain arithmetic and
 * needs no fixture.
 */
#include <gtest/gtest.h>

#include "game/toolkit/save/Extensions.h"
#include "game/toolkit/save/GameState.h"
#include "game/toolkit/save/MathUtility.h"
#include "support/TestEngine.h"

namespace {

class Host : public engine::Component {};

class SmallUtilitiesTest : public engine::test::EngineTest {};

TEST_F(SmallUtilitiesTest, DelayedCallsRunOnceInGameTimeInTheirOrder) {
  auto* host = Create<Host>("Host");
  std::vector<std::pair<std::string, double>> ran;
  InvokeAfterDelay(*host, 2.0f, [&] { ran.push_back({"two", engine::Time::timeAsDouble()}); });
  // Requested second but due first, so the order in `ran` shows that the due time decides, not the
  // order of the requests.
  InvokeAfterDelay(*host, 1.0f, [&] { ran.push_back({"one", engine::Time::timeAsDouble()}); });
  InvokeAfterDelay(*host, 0.5f, nullptr);  // an empty action waits and does nothing
  AdvanceSeconds(0.99);
  EXPECT_TRUE(ran.empty());
  SetTimeScale(0);  // game time stands still
  AdvanceSeconds(5);
  EXPECT_TRUE(ran.empty());
  SetTimeScale(1);
  // Game time is now 0.99 + 1.5 = 2.49 s, past both delays; the 5 s at scale 0 added nothing.
  AdvanceSeconds(1.5);
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[0].first, "one");
  EXPECT_EQ(ran[1].first, "two");
  EXPECT_NEAR(ran[1].second - ran[0].second, 1.0, 1.0 / 60 + 1e-9);
  AdvanceSeconds(3);
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(SmallUtilitiesTest, ADelayedCallDiesWithItsObjectsActivity) {
  auto* host = Create<Host>("Host");
  int calls = 0;
  InvokeAfterDelay(*host, 1.0f, [&] { ++calls; });
  AdvanceSeconds(0.5);
  // Going inactive at 0.5 s drops the pending call for good; switching the object on again does
  // not resume it.
  host->sceneObject().SetActive(false);
  host->sceneObject().SetActive(true);
  AdvanceSeconds(2);
  EXPECT_EQ(calls, 0);

  auto* other = Create<Host>("Other");
  InvokeAfterDelay(*other, 1.0f, [&] { ++calls; });
  engine::SceneObject::Destroy(&other->sceneObject());
  AdvanceSeconds(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(SmallUtilitiesTest, GameStateLogsEveryChange) {
  GameState state;
  EXPECT_EQ(state.CurrentGameState(), GameState::GameStates::None);
  state.SetGameStatus(GameState::GameStates::LevelFail);
  EXPECT_EQ(state.CurrentGameState(), GameState::GameStates::LevelFail);
  state.Reset();
  EXPECT_EQ(state.CurrentGameState(), GameState::GameStates::None);
  // The whole log is compared, so reading the state must write nothing.
  EXPECT_EQ(log().Messages(), (std::vector<std::string>{"Game Status changed: LevelFail", "Game Status Reset: None"}));
}

TEST(MathUtilityTest, PercentageOfTotal) {
  EXPECT_EQ(MathUtility::PercentageOfTotal(200.0f, 12.5f), 25.0f);
  // 3.5 is cut towards zero, giving 3 here and -3 for -7, where rounding down would give -4.
  EXPECT_EQ(MathUtility::PercentageOfTotal(7, 50.0f), 3);
  EXPECT_EQ(MathUtility::PercentageOfTotal(-7, 50.0f), -3);
  EXPECT_EQ(MathUtility::PercentageOfTotal(3, 10.0f), 0);                     // 0.3 truncated
  EXPECT_EQ(MathUtility::PercentageOfTotal(2000000000, 200.0f), 2147483647);  // beyond int: saturated
  EXPECT_EQ(MathUtility::PercentageOfTotal(-2000000000, 200.0f), -2147483647 - 1);
}

}  // namespace
