// The task bars of the shipped levels as a player sees them: a bar moves while a tool works and
// stands still once the button is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/masking/Level2Loadingbaranim.h"
#include "game/masking/Loadingbaranim.h"
#include "game/masking/Loadingbaranim1.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;

constexpr float kCarY = 1.3f;  // where the level scenes put the car

class LevelBarsTest : public engine::test::EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  static std::vector<Image*> Bars() {
    std::vector<Image*> bars;
    for (auto* b : SceneObject::FindObjectsOfType<Loadingbaranim>()) bars.push_back(b->GetComponent<Image>());
    for (auto* b : SceneObject::FindObjectsOfType<Loadingbaranim1>()) bars.push_back(b->GetComponent<Image>());
    for (auto* b : SceneObject::FindObjectsOfType<Level2Loadingbaranim>()) bars.push_back(b->GetComponent<Image>());
    return bars;
  }
  static std::vector<float> Fills() {
    std::vector<float> f;
    for (Image* i : Bars()) f.push_back(i->fillAmount());
    return f;
  }
  static Vector2 Screen(float x, float y) { return Camera::main()->WorldToScreenPoint({x, y, 0}).XY(); }
};

// One short stroke of the first tool (the wash) over the car, pressed and moved in one frame,
// then the button is up for two seconds.
TEST_P(LevelBarsTest, NoBarCreepsOnceTheStrokeIsReleased) {
  const int n = GetParam();
  engine().sceneManager().LoadSceneFileNow("scenes/Level_" + std::to_string(n) + ".json", 2 + n);
  AdvanceSeconds(1.5, 0.02);  // the first tool comes in
  ASSERT_TRUE(SceneObject::Find("ToolsParent/WaterJet"));
  EXPECT_EQ(Bars().size(), 1u) << "one bar under the task frame";

  PressPointer(Screen(-1.5f, kCarY));
  MovePointer(Screen(-1.3f, kCarY));
  Step(1, 0.02);
  for (float x = -1.1f; x <= 0.0f; x += 0.2f) {
    MovePointer(Screen(x, kCarY));
    Step(1, 0.02);
  }
  const std::vector<float> pressed = Fills();
  for (float f : pressed) EXPECT_GT(f, 0.0f) << "the bar moves while the tool works";
  ReleasePointer();
  Step(1, 0.02);
  const std::vector<float> released = Fills();
  MovePointer(Screen(1.0f, kCarY));
  AdvanceSeconds(2.0, 0.02);
  EXPECT_EQ(Fills(), released) << "a bar crept with the button up";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelBarsTest, ::testing::Range(1, 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
