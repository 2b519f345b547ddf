// A finger-following contact tool touches dirt only where the player takes it: where it rests
// with the button up, and along the way it comes in, it overlaps no patch that a contact script
// scrubs (touching one there fades the patch and starts the bar with nobody playing).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenAnimation.h"
#include "game/gameplay/DragSprite1.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;

constexpr float kEntryStartX = 6.5f;  // tools come in from the right edge
constexpr float kOvershoot = 0.7f;    // how far the entry's OutBack ease swings past the resting spot

struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(const SceneObject& o, Vector3 at) {
  const Vector2 size = o.GetComponent<BoxCollider2D>()->size;
  const Vector3 scale = o.transform().lossyScale();
  const float hw = 0.5f * size.x * std::abs(scale.x), hh = 0.5f * size.y * std::abs(scale.y);
  return {at.x - hw, at.y - hh, at.x + hw, at.y + hh};
}

// The names the contact scripts scrub.
bool IsPatch(const std::string& name) {
  static const std::vector<std::string> patches = {"mud1", "mud", "mud2", "tyremud1", "tyremud2", "water"};
  return std::find(patches.begin(), patches.end(), name) != patches.end();
}

class ToolRestTest : public engine::test::EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(ToolRestTest, ContactToolsRestAndComeInClearOfTheDirt) {
  const int n = GetParam();
  engine().sceneManager().LoadSceneFileNow("scenes/Level_" + std::to_string(n) + ".json", 2 + n);
  std::vector<const SceneObject*> patches;
  for (auto* c : SceneObject::FindObjectsOfType<BoxCollider2D>(true))
    if (IsPatch(c->sceneObject().GetName())) patches.push_back(&c->sceneObject());
  for (auto* rig : SceneObject::FindObjectsOfType<DragSprite1>(true)) {
    if (rig->GetName() == "ToolsParent") continue;  // the painting tools' parent: no colliders
    for (int i = 0; i < rig->transform().childCount(); ++i) {
      const SceneObject& tool = rig->transform().GetChild(i)->GetSceneObject();
      if (!tool.GetComponent<BoxCollider2D>()) continue;
      const TweenAnimation* in = nullptr;
      for (auto* t : tool.GetComponents<TweenAnimation>())
        if (t->id == "in") in = t;
      ASSERT_TRUE(in) << tool.GetName() << " has no entry tween";
      // The rig rests at the world origin; the tool sits at its entry's end inside it.
      const Vector3 home = in->endValueV3;
      Box path = BoxOf(tool, home);
      path.x0 -= kOvershoot;
      path.x1 = std::max(path.x1, kEntryStartX);
      for (const SceneObject* patch : patches) {
        const Box p = BoxOf(*patch, patch->transform().position());
        EXPECT_FALSE(path.Overlaps(p)) << tool.GetName() << " touches " << patch->GetName()
                                       << " where it rests or comes in";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ToolRestTest, ::testing::Range(1, 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
