/*
 * Answers two kinds of question: which graphics to draw and in what order, and what the canvas
 * groups around an object permit. The first starts from the canvases kept by the UI module, sorts
 * the roots and walks down each hierarchy; the second climbs from the object through its parents.
 * Nothing is cached, so each call sees the current tree.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"

namespace engine::UiTree {

// Starts at the parent, so a canvas on `obj` itself does not count.
bool HasCanvasAbove(const SceneObject& obj) {
  for (Transform* p = obj.transform().parent(); p; p = p->parent())
    if (p->GetSceneObject().GetComponent<Canvas>()) return true;
  return false;
}

namespace {

// Visits groups from the inside out until `f` returns false. A group with ignoreParentGroups is
// still passed to `f` before the walk ends; destroyed-in-progress, inactive or disabled groups are
// passed over and cannot end it.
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

namespace {

// Where an object comes in a walk over the loaded scenes (scenes in load order, the persistent
// one last; then sibling indices from the root down), for ties between canvases.
std::vector<int> SceneOrderOf(const SceneObject& obj) {
  // Built from the leaf up, then reversed so that comparison starts at the scene. A child at index
  // 0 under a root at index 2, in the second ordinary scene, gets {1, 2, 0}.
  std::vector<int> key;
  for (const Transform* t = &obj.transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
  Engine& e = Engine::Current();
  int rank = 0;
  if (&obj.scene() == &e.persistentScene()) {
    // The scene count exceeds the rank of every other loaded scene, which puts the persistent one
    // last.
    rank = static_cast<int>(e.loadedScenes().size());
  } else {
    for (auto& s : e.loadedScenes()) {
      if (s.get() == &obj.scene()) break;
      if (s.get() != &e.persistentScene()) ++rank;
    }
  }
  key.push_back(rank);
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

std::vector<Canvas*> RootCanvases() {
  std::vector<Canvas*> roots;
  auto* ui = Engine::FindModule<UiModule>();
  if (!ui) return roots;
  for (const Handle<Canvas>& h : ui->canvases())
    if (Canvas* c = h.Get(); c && !c->IsDestroying() && c->isActiveAndEnabled() && !HasCanvasAbove(c->sceneObject()))
      roots.push_back(c);
  // A single canvas needs no ordering, so its key is not built.
  if (roots.size() < 2) return roots;
  std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
  for (Canvas* c : roots) keyed.emplace_back(c, SceneOrderOf(c->sceneObject()));
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
    return a.second < b.second;
  });
  for (size_t i = 0; i < keyed.size(); ++i) roots[i] = keyed[i].first;
  return roots;
}

std::vector<Graphic*> GraphicsInDrawOrder() {
  std::vector<Graphic*> out;
  for (Canvas* c : RootCanvases()) {
    // Nested canvases are reached by this walk from their root; their own sortingOrder plays no
    // part in the order.
    c->sceneObject().VisitHierarchy(false, [&](SceneObject& o) {
      for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroying() && g->enabled()) out.push_back(g);
      return true;
    });
  }
  return out;
}

// Alphas multiply: groups of 0.5 and 0.8 give 0.4, or 0.5 if the inner one ignores its parents. No
// group gives 1.
float GroupAlpha(const SceneObject& obj) {
  float a = 1.0f;
  ForEachGroup(obj, [&](CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

// One refusing group decides the result, so the walk stops there; with no groups the answer is
// true.
bool GroupBlocksRaycasts(const SceneObject& obj) {
  bool blocks = true;
  ForEachGroup(obj, [&](CanvasGroup& g) {
    blocks = blocks && g.blocksRaycasts;
    return blocks;
  });
  return blocks;
}

bool GroupInteractable(const SceneObject& obj) {
  bool on = true;
  ForEachGroup(obj, [&](CanvasGroup& g) {
    on = on && g.interactable;
    return on;
  });
  return on;
}

}  // namespace engine::UiTree
