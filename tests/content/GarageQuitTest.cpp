// The garage's quit popup played with the mouse, from the first scene on: Stay goes back to the
// menu, Quit ends the game and reports leaving from the main menu.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;

class GarageQuitTest : public engine::test::EngineTest {
 protected:
  void ReachGarage() {
    engine().sceneManager().LoadSceneFileNow("scenes/Consent.json", 0);
    for (double t = 0; t < 20 && SceneManager::GetActiveScene().name != "Level_Selection"; t += 0.1)
      AdvanceSeconds(0.1, 1.0 / 30);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Level_Selection");
    AdvanceSeconds(1.0, 1.0 / 30);
  }
  // Clicks the middle of the element at `path` as a player does: press and release there.
  void Click(const std::string& path) {
    SceneObject* o = SceneObject::Find(path);
    ASSERT_TRUE(o) << path << " is not showing";
    const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
    const Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    PressPointer(at);
    Step(1, 1.0 / 30);
    ReleasePointer(at);
    Step(1, 1.0 / 30);
    AdvanceSeconds(0.5, 1.0 / 30);  // the popup's scale tween
  }
  static bool Showing(const std::string& path) { return SceneObject::Find(path) != nullptr; }
  bool Sent(const std::string& name) const {
    std::ifstream in(dataDir() / "analytics_events.jsonl");
    for (std::string line; std::getline(in, line);)
      if (line.find("\"" + name + "\"") != std::string::npos) return true;
    return false;
  }
};

TEST_F(GarageQuitTest, StayClosesThePopupAndQuitEndsTheGame) {
  ReachGarage();
  if (HasFatalFailure()) return;
  Click("Canvas/MainMenuPanel/QuitButton");
  ASSERT_TRUE(Showing("Canvas/QuitPanel"));

  Click("Canvas/QuitPanel/NoButton");
  EXPECT_FALSE(Showing("Canvas/QuitPanel"));
  EXPECT_TRUE(Showing("Canvas/MainMenuPanel"));
  EXPECT_FALSE(Application::quitRequested());

  // Opened a second time (its buttons wired again), Quit ends the game.
  Click("Canvas/MainMenuPanel/QuitButton");
  ASSERT_TRUE(Showing("Canvas/QuitPanel"));
  Click("Canvas/QuitPanel/YesButton");
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_TRUE(Sent("Game_Quit_from_Main_Menu"));
}

}  // namespace
