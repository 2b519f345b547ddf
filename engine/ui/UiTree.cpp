#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::UiTree {

bool HasCanvasAbove(const SceneObject& obj) {
  for (Transform* p = obj.transform().parent(); p; p = p->parent())
    if (p->GetSceneObject().GetComponent<Canvas>()) return true;
  return false;
}

namespace {

template <class F>
void ForEachGroup(const SceneObject& obj, F&& f) {
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    // In place, not through GetComponents: this runs for every graphic every frame.
    for (auto& c : t->GetSceneObject().components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || g->IsDestroying() || !g->isActiveAndEnabled()) continue;
      if (!f(*g)) return;
      if (g->ignoreParentGroups) return;
    }
  }
}

}  // namespace

std::vector<Canvas*> RootCanvases() {
  std::vector<Canvas*> roots;
  for (Canvas* c : SceneObject::FindObjectsOfType<Canvas>())
    if (!HasCanvasAbove(c->sceneObject())) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

std::vector<Graphic*> GraphicsInDrawOrder() {
  std::vector<Graphic*> out;
  for (Canvas* c : RootCanvases()) {
    c->sceneObject().VisitHierarchy(false, [&](SceneObject& o) {
      for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroying() && g->enabled()) out.push_back(g);
      return true;
    });
  }
  return out;
}

float GroupAlpha(const SceneObject& obj) {
  float a = 1.0f;
  ForEachGroup(obj, [&](CanvasGroup& g) { a *= g.alpha; return true; });
  return a;
}

bool GroupBlocksRaycasts(const SceneObject& obj) {
  bool blocks = true;
  ForEachGroup(obj, [&](CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; return blocks; });
  return blocks;
}

bool GroupInteractable(const SceneObject& obj) {
  bool on = true;
  ForEachGroup(obj, [&](CanvasGroup& g) { on = on && g.interactable; return on; });
  return on;
}

}  // namespace engine::UiTree
