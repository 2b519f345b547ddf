// Every button a player can reach in a shipped scene does something: after the scene has
// started, and after each of its panels has been shown the way the game shows it, every active
// button has a listener, a scene-wired call or a click handler of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "game/toolkit/animation/AnimationBase.h"
#include "game/toolkit/panels/UIManagerBase.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

fs::path ContentDir() {
  const char* dir = std::getenv("GLOSSMEND_CONTENT_DIR");
  return dir && *dir ? fs::path(dir) : fs::path(GLOSSMEND_SOURCE_DIR) / "content";
}

Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return ParseJsonText(std::string(std::istreambuf_iterator<char>(in), {}), file.string());
}

struct ShippedScene {
  std::string path;  // content-relative
  int buildIndex;    // -1 when the build list does not name it
};
void PrintTo(const ShippedScene& s, std::ostream* os) { *os << s.path; }

// The build list in order, then the other scene files of content/scenes.
std::vector<ShippedScene> ShippedScenes() {
  std::vector<ShippedScene> scenes;
  std::set<std::string> listed;
  const Json build = ReadJson(ContentDir() / "build.json");
  for (const Json& s : build["scenes"]) {
    listed.insert(s.get<std::string>());
    scenes.push_back({s.get<std::string>(), static_cast<int>(scenes.size())});
  }
  std::vector<std::string> others;
  for (const auto& e : fs::directory_iterator(ContentDir() / "scenes"))
    if (e.path().extension() == ".json" && !listed.count("scenes/" + e.path().filename().string()))
      others.push_back("scenes/" + e.path().filename().string());
  std::sort(others.begin(), others.end());
  for (const auto& o : others) scenes.push_back({o, -1});
  return scenes;
}

std::string PathOf(const SceneObject& o) {
  std::string p = o.GetName();
  for (Transform* t = o.transform().parent(); t; t = t->parent()) p = t->GetSceneObject().GetName() + "/" + p;
  return p;
}

// A scene call that shows an object: SetActive(true) on it, or Show on its panel animation.
struct ShowCall {
  std::string ref;
  bool animated;
};

void CollectShowCalls(const Json& j, std::vector<ShowCall>& out) {
  if (j.is_object()) {
    if (j.contains("method") && j.contains("target") && j["target"].is_object() && j["target"].contains("ref")) {
      const std::string method = j["method"].get<std::string>();
      const bool activates = method == "SetActive" && j.value("arg", false) == true;
      if (activates || method == "Show") out.push_back({j["target"]["ref"].get<std::string>(), method == "Show"});
    }
    for (const auto& [key, value] : j.items()) CollectShowCalls(value, out);
  } else if (j.is_array()) {
    for (const Json& v : j) CollectShowCalls(v, out);
  }
}

class ShippedScenesButtonsTest : public engine::test::EngineTest, public ::testing::WithParamInterface<ShippedScene> {
 protected:
  SceneObject* FindPath(const std::string& path) {
    const std::string rootName = path.substr(0, path.find('/'));
    for (SceneObject* root : engine().activeScene().GetRootObjects()) {
      if (root->GetName() != rootName) continue;
      if (path == rootName) return root;
      if (Transform* t = root->transform().Find(path.substr(rootName.size() + 1))) return &t->GetSceneObject();
    }
    return nullptr;
  }

  static bool Wired(Button& b) {
    if (b.onClick.ListenerCount() + b.onClick.PersistentCallCount() > 0) return true;
    for (Component* c : b.sceneObject().GetComponents<Component>())
      if (c != &b && dynamic_cast<IPointerClickHandler*>(c)) return true;
    return false;
  }

  // Records every active, enabled button of the scene that a click would leave without effect.
  void ExpectNoDeadButton(const std::string& shown) {
    for (Button* b : SceneObject::FindObjectsOfType<Button>())
      if (b->isActiveAndEnabled() && b->interactable && !Wired(*b))
        dead_.push_back(PathOf(b->sceneObject()) + " (with " + shown + " shown)");
  }

  void Settle() { AdvanceSeconds(1.5); }

  std::vector<std::string> dead_;
};

TEST_P(ShippedScenesButtonsTest, NoReachableButtonIsDead) {
  const ShippedScene& s = GetParam();
  engine().sceneManager().LoadSceneFileNow(s.path, s.buildIndex);
  const std::string scene = SceneManager::GetActiveScene().name;
  Settle();
  // A scene that moves on by itself (the loading screen) leaves the next one to its own case.
  if (SceneManager::GetActiveScene().name != scene) return;
  ExpectNoDeadButton("the scene at its start");

  // The panel tables of the scene's managers, shown one after another as a click shows them.
  for (Morvane::UIManagerBase* manager : SceneObject::FindObjectsOfType<Morvane::UIManagerBase>()) {
    const auto rows = manager->PanelsList;
    for (const Morvane::PanelSettings& row : rows) {
      if (!row.Panel.Get()) continue;
      const std::string name = Morvane::PanelTypeName(row.panelType);
      if (row.panelType == Morvane::PanelType::Popup) manager->ShowPopup(Morvane::PopupSetting{});
      else manager->ShowPanel(row.panelType);
      Settle();
      ExpectNoDeadButton(name);
    }
  }

  // Panels that the scene's own calls bring in (the level-complete panel at a level's end).
  std::vector<ShowCall> calls;
  CollectShowCalls(ReadJson(ContentDir() / s.path), calls);
  std::set<std::string> seen;
  for (const ShowCall& call : calls) {
    SceneObject* target = FindPath(call.ref);
    if (!target || !seen.insert(call.ref).second || target->GetComponentsInChildren<Button>(true).empty()) continue;
    if (call.animated) {
      if (auto* animation = target->GetComponent<AnimationBase>()) animation->Show();
    } else {
      target->SetActive(true);
    }
    Settle();
    ExpectNoDeadButton(call.ref);
  }

  EXPECT_TRUE(dead_.empty()) << s.path << ": buttons that do nothing when clicked:\n  " << [&] {
    std::string list;
    for (const auto& d : dead_) list += (list.empty() ? "" : "\n  ") + d;
    return list;
  }();
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedScenesButtonsTest, ::testing::ValuesIn(ShippedScenes()),
                         [](const ::testing::TestParamInfo<ShippedScene>& info) {
                           std::string name = fs::path(info.param.path).stem().string();
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

}  // namespace
