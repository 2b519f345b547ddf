#pragma once
// Walks over the UI: the graphics of every canvas in draw order, and what the canvas groups
// above an object allow. Raw pointers here are valid for the current call only.
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Canvas;
class Graphic;

namespace UiTree {

// Root canvases (no canvas above them) that are active and enabled, by sortingOrder, ties in
// scene order.
std::vector<Canvas*> RootCanvases();
// Whether a canvas stands on a parent of `obj` (a canvas there is nested, not a root).
bool HasCanvasAbove(const SceneObject& obj);
// Active and enabled graphics below the root canvases, in draw order (last is on top).
std::vector<Graphic*> GraphicsInDrawOrder();

// Canvas groups from `obj` up (stopping after one with ignoreParentGroups); only active and
// enabled groups count.
float GroupAlpha(const SceneObject& obj);
bool GroupBlocksRaycasts(const SceneObject& obj);
bool GroupInteractable(const SceneObject& obj);

// The first object from `obj` up through its parents that carries an active and enabled
// component of interface or type I; nullptr when none.
template <class I>
SceneObject* FindHandler(SceneObject* obj) {
  for (SceneObject* o = obj; o;) {
    for (auto& c : o->components())
      if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroying()) return o;
    Transform* p = o->transform().parent();
    o = p ? &p->GetSceneObject() : nullptr;
  }
  return nullptr;
}

}  // namespace UiTree
}  // namespace engine
