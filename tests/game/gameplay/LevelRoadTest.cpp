// The road of one small level played end to end through the pointer: a contact task with the
// finger-following tool, then a painting task, each tool's exit tween bringing in the next, and
// the level end loading the next level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LevelFixture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/CollisionScript.h"
#include "game/gameplay/MaskingEventHandler.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using namespace engine;
using gameplay::test::kPhysicsStep;

namespace {

engine::test::TestEngine::Config Levels() {
  return engine::test::ScratchContent("road", [](const std::filesystem::path& d) {
    std::filesystem::create_directories(d / "scenes");
    std::ofstream(d / "scenes" / "Level_Selection.json") << R"({"objects": []})";
    std::ofstream(d / "scenes" / "Level_2.json") << R"({"objects": []})";
    std::ofstream(d / "build.json") << R"({"scenes": ["scenes/Level_Selection.json", "scenes/Level_2.json"]})";
  });
}

class LevelRoadTest : public gameplay::test::LevelTest {
 protected:
  LevelRoadTest() : LevelTest(Levels(), 5) {}
};

TEST_F(LevelRoadTest, AContactTaskThenAPaintingTaskThenTheNextLevel) {
  Create<EventSystem>("EventSystem");
  // The scene's wiring: tool 3 (mud) leaves and brings tool 4 (paint); tool 4 leaving ends the level.
  for (int i = 0; i < 5; ++i) cars->Tools[i]->SetActive(i == 3);
  cars->Tools[3]->GetComponent<TweenAnimation>()->onComplete.AddListener([this] {
    cars->Tools_calling(4);
    cars->Assignvaslue(4);
  });
  cars->Tools[4]->GetComponent<TweenAnimation>()->onComplete.AddListener([this] {
    cars->SaveLevels();
    cars->Loadlevels();
  });
  game->itemnumber = 3;
  ArmTool<CollisionScript>(3);
  Dirt("mud1", {-1, 3, 0}, 0.03f);
  Dirt("mud2", {1, 3, 0}, 0.03f);
  Masking* paint = MakePainter("Paint", {0, -2.5f, 0}, 3.0f, 64);
  paint->sceneObject().AddComponent<MaskingEventHandler>()->OnCompleteResetImage = true;

  // Scrub both patches with the finger-following tool.
  HoldToolAt({-1, 3, 0}, 5);
  MoveToolTo({1, 3, 0}, 5);
  ReleasePointer();
  AdvanceSeconds(0.3, kPhysicsStep);
  EXPECT_EQ(Exits(3), 1);
  ASSERT_TRUE(cars->Tools[4]->activeSelf());
  EXPECT_EQ(game->itemnumber, 4);
  EXPECT_EQ(cars->ToolsParent->GetComponent<DragSprite1>(), nullptr) << "the contact task released the tool";

  // Paint over the lower panel: one stroke takes off enough; the release ends the task even
  // though the finger-following behaviour is gone.
  PressPointer(ScreenOf({-0.5f, -2.5f, 0}));
  Step();
  MovePointer(ScreenOf({0.5f, -2.3f, 0}));
  Step();
  ReleasePointer();
  Step();
  EXPECT_TRUE(paint->stop);
  EXPECT_TRUE(AllBarsFull());
  for (int i = 0; i < 120 && SceneManager::GetActiveScene().name != "Level_2"; ++i) Step();
  EXPECT_EQ(Exits(4), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Level_2");
  EXPECT_EQ(Morvane::SaveManager::SaveManager::Prefs::GetInt(SharedVariables::CurrentLevelNo, 0), 2);
  EXPECT_EQ(PreferenceStore::GetInt("Cars", 0), 1);
}

}  // namespace
