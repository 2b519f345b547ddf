// The level's end on the car manager and the level-select scene, over a build list of empty
// level scenes.
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/Level_Selection.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using namespace engine;
using Morvane::SaveManager::SaveManager;

namespace {

class LevelEndTest : public gameplay::test::LevelTest {
 protected:
  LevelEndTest() : LevelTest(gameplay::test::EmptyLevelScenes("levels"), 2) {}
  std::string Active() const { return SceneManager::GetActiveScene().name; }
};

TEST_F(LevelEndTest, TheLevelEndSavesTheNextLevelAndLoadsIt) {
  Step();
  EXPECT_EQ(cars->Levelname, "Test");
  cars->SaveLevels();
  EXPECT_EQ(SaveManager::Prefs::GetInt(SharedVariables::CurrentLevelNo, 0), 2);
  cars->Loadlevels();
  EXPECT_EQ(PreferenceStore::GetInt("Cars", -1), 1);
  Step(2);
  EXPECT_EQ(Active(), "Level_2");
}

// After the last level the progress replays earlier levels in random order; the car index
// keeps cycling.
TEST_F(LevelEndTest, AfterTheFifthLevelARandomEarlierLevelLoads) {
  SaveManager::Prefs::SetInt(SharedVariables::CurrentLevelNo, 5);
  PreferenceStore::SetInt("Cars", 4);
  cars->SaveLevels();
  cars->Loadlevels();
  Step(2);
  const std::string loaded = Active();
  EXPECT_TRUE(loaded == "Level_1" || loaded == "Level_2" || loaded == "Level_3" || loaded == "Level_4") << loaded;
  EXPECT_EQ(PreferenceStore::GetInt("Cars", -1), 5);
}

TEST_F(LevelEndTest, TheReturnToLevelSelectLoadsAtOnce) {
  cars->Reloadlevel();
  Step();
  EXPECT_EQ(Active(), "Level_Selection");
}

struct CarCase {
  int stored;  // INT32_MIN: no value
  int shown;
};

class CarChoice : public LevelEndTest, public ::testing::WithParamInterface<CarCase> {};

// Five level ends take the index to 5, which shows car 0 again; values outside the five cars
// fall back to car 0 as well.
TEST_P(CarChoice, LevelSelectShowsOneOfFiveCars) {
  const CarCase c = GetParam();
  if (c.stored != INT32_MIN) PreferenceStore::SetInt("Cars", c.stored);
  SaveManager::Prefs::SetInt(SharedVariables::CurrentLevelNo, 3);
  SceneObject* obj = CreateObject("LevelSelect", nullptr, false);
  auto* select = obj->AddComponent<Level_Selection>();
  for (int i = 0; i < 5; ++i) select->Cars.emplace_back(CreateObject("car" + std::to_string(i), nullptr, false));
  obj->SetActive(true);
  Step();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(select->Cars[i]->activeSelf(), i == c.shown) << i;
  EXPECT_EQ(PreferenceStore::GetInt("Cars", 0), c.stored == INT32_MIN ? 0 : c.shown);
  EXPECT_EQ(select->levels, 3);
  select->Loadlevels();
  Step(2);
  EXPECT_EQ(Active(), "Level_3");
}
INSTANTIATE_TEST_SUITE_P(Indices, CarChoice,
                         ::testing::Values(CarCase{INT32_MIN, 0}, CarCase{4, 4}, CarCase{5, 0}, CarCase{2, 2},
                                           CarCase{-3, 0}, CarCase{99, 0}));

}  // namespace
