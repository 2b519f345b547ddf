// No part of a panel sticks out of it, in any scene the game ships: every element under a panel
// (shown or not, since a switch shows one of two) lies inside the panel's rectangle on screen.
// Panels are the elements drawn with the panel face and the rows of the scenes' panel tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/panels/UIManagerBase.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

fs::path Content() {
  const char* dir = std::getenv("GLOSSMEND_CONTENT_DIR");
  return dir && *dir ? fs::path(dir) : fs::path(GLOSSMEND_SOURCE_DIR) / "content";
}

std::vector<std::string> ShippedScenes() {
  std::ifstream in(Content() / "build.json");
  std::stringstream text;
  text << in.rdbuf();
  const Json build = ParseJsonText(text.str(), "build.json");
  std::vector<std::string> scenes;
  for (const Json& s : build["scenes"]) scenes.push_back(s.get<std::string>());
  return scenes;
}

std::string PathOf(const SceneObject& o) {
  const Transform* p = o.transform().parent();
  return (p ? PathOf(p->GetSceneObject()) + "/" : "") + o.GetName();
}

bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.5f;  // a rounding half-pixel
  return inner.XMin() >= outer.XMin() - kSlack && inner.XMax() <= outer.XMax() + kSlack &&
         inner.YMin() >= outer.YMin() - kSlack && inner.YMax() <= outer.YMax() + kSlack;
}

std::string Describe(const Rect& r) {
  std::ostringstream s;
  s << "[" << r.XMin() << ".." << r.XMax() << "] x [" << r.YMin() << ".." << r.YMax() << "]";
  return s.str();
}

class PanelBoundsTest : public engine::test::EngineTest {
 protected:
  static std::vector<SceneObject*> Panels() {
    std::set<SceneObject*> panels;
    for (Image* image : SceneObject::FindObjectsOfType<Image>(true))
      if (image->sprite && image->sprite->name == "panel") panels.insert(&image->sceneObject());
    for (auto* manager : SceneObject::FindObjectsOfType<Morvane::UIManagerBase>(true))
      for (const auto& row : manager->PanelsList)
        if (SceneObject* p = row.Panel.Get()) panels.insert(p);
    return {panels.begin(), panels.end()};
  }
  // Every element under `panel` that leaves its rectangle, named with where it is.
  static void CollectOutside(const Transform& t, const Rect& panel, std::vector<std::string>& out) {
    for (int i = 0; i < t.childCount(); ++i) {
      const SceneObject& child = t.GetChild(i)->GetSceneObject();
      if (const auto* rt = child.GetComponent<RectTransform>()) {
        const Rect r = rt->ScreenRect();
        if (!Inside(r, panel)) out.push_back(PathOf(child) + " " + Describe(r));
      }
      CollectOutside(child.transform(), panel, out);
    }
  }
};

TEST_F(PanelBoundsTest, EveryElementOfEveryPanelLiesInsideIt) {
  const std::vector<std::string> scenes = ShippedScenes();
  ASSERT_FALSE(scenes.empty());
  for (size_t i = 0; i < scenes.size(); ++i) {
    SCOPED_TRACE(scenes[i]);
    engine().sceneManager().LoadSceneFileNow(scenes[i], static_cast<int>(i));
    const std::vector<SceneObject*> panels = Panels();
    EXPECT_FALSE(panels.empty()) << "no panel found";
    for (SceneObject* panel : panels) {
      const Rect bounds = panel->GetComponent<RectTransform>()->ScreenRect();
      ASSERT_GT(bounds.width, 0.0f) << PathOf(*panel) << " has no area on screen";
      std::vector<std::string> outside;
      CollectOutside(panel->transform(), bounds, outside);
      for (const std::string& o : outside)
        ADD_FAILURE() << o << " sticks out of " << PathOf(*panel) << " " << Describe(bounds);
    }
  }
}

}  // namespace
