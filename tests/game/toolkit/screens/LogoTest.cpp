/*
 * Checks a row of logos that hop one after another, pass after pass, for as long as their object
 * is active. The tests place the logos below the hop line, activate the object, and read each
 * logo's height at chosen moments of game time.
 */
#include <gtest/gtest.h>

#include "game/toolkit/screens/Logo.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class LogoTest : public test::EngineTest {
 protected:
  // Three logos resting below the hop line, so that every hop shows.
  Logo* MakeRow() {
    // Kept inactive until the list is filled; each test activates it to start the first pass.
    auto* logo = CreateInactive<Logo>("Logos");
    for (int i = 0; i < 3; ++i) {
      SceneObject* o = CreateObject("Logo" + std::to_string(i));
      o->transform().SetLocalPosition({0, -1, 0});
      logo->logos.emplace_back(o);
      row_.push_back(o);
    }
    return logo;
  }
  // The margin of 0.001 above the resting height of -1 keeps rounding after a finished hop from
  // counting as a lift.
  bool Lifted(int i) const { return row_[static_cast<size_t>(i)]->transform().localPosition().y > -0.999f; }
  std::vector<SceneObject*> row_;
};

TEST_F(LogoTest, LogosHopInTurnAndThePassRepeatsEveryTwoPointSixSeconds) {
  Logo* logo = MakeRow();
  logo->sceneObject().SetActive(true);
  AdvanceSeconds(0.1);
  EXPECT_TRUE(Lifted(0));
  EXPECT_FALSE(Lifted(1));
  AdvanceSeconds(0.2);  // 0.3 s
  EXPECT_TRUE(Lifted(1));
  EXPECT_FALSE(Lifted(2));
  AdvanceSeconds(0.2);  // 0.5 s: at the line, on the way back
  EXPECT_TRUE(Lifted(2));
  // The first logo crosses the line at 0.1 on its way down, while the third has only just left the
  // ground.
  EXPECT_NEAR(row_[0]->transform().localPosition().y, 0.1f, 1e-3f);
  AdvanceSeconds(1.0);  // 1.5 s: every hop is over
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(row_[static_cast<size_t>(i)]->transform().localPosition().y, -1.0f, 1e-4f) << i;
  AdvanceSeconds(1.05);  // 2.55 s
  EXPECT_FALSE(Lifted(0));
  AdvanceSeconds(0.1);  // 2.65 s: the second pass has begun
  // Still down at 2.55 s and up at 2.65 s, which brackets the restart at 2.6 s.
  EXPECT_TRUE(Lifted(0));
  EXPECT_FALSE(Lifted(1));
}

TEST_F(LogoTest, StandsStillWhileTimeIsStopped) {
  Logo* logo = MakeRow();
  SetTimeScale(0);
  logo->sceneObject().SetActive(true);
  AdvanceSeconds(3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Lifted(i)) << i;
  SetTimeScale(1);
  // The 3 s of stopped time did not count, so the first logo lifts just as at the start of a fresh
  // pass.
  AdvanceSeconds(0.1);
  EXPECT_TRUE(Lifted(0));
}

TEST_F(LogoTest, EndsWithItsObjectAndEmptyListDoesNothing) {
  Logo* logo = MakeRow();
  logo->sceneObject().SetActive(true);
  AdvanceSeconds(1.5);
  logo->sceneObject().SetActive(false);
  AdvanceSeconds(3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Lifted(i)) << i;

  auto* empty = Create<Logo>("Empty");
  AdvanceSeconds(5);
  EXPECT_TRUE(empty->isActiveAndEnabled());
}

}  // namespace
