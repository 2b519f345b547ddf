#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace engine {

GLOSSMEND_DEFINE(EventSystem);
GLOSSMEND_DEFINE(StandaloneInputModule);

namespace {

// Enabled event systems, in enabling order; the last live one is current.
std::vector<Handle<EventSystem>>& Enabled() {
  static std::vector<Handle<EventSystem>> list;
  return list;
}

// Sends an event to every active and enabled component of `obj` implementing I. Each call is
// a hook: a fault in one is logged and the others still run.
template <class I, class F>
bool Send(SceneObject* obj, const char* hookName, F&& call) {
  if (!obj) return false;
  std::vector<Handle<Component>> targets;
  for (auto& c : obj->components())
    if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroying()) targets.emplace_back(c.get());
  for (auto& h : targets) {
    Component* c = h.Get();
    if (!c || !c->isActiveAndEnabled() || c->IsDestroying()) continue;
    I* handler = dynamic_cast<I*>(c);
    if (Engine::Exists()) Engine::Current().CallHook(*c, hookName, [&] { call(*handler); });
    else call(*handler);
  }
  return !targets.empty();
}

}  // namespace

EventSystem* EventSystem::current() {
  auto& list = Enabled();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (EventSystem* es = it->Get(); es && es->isActiveAndEnabled() && !es->IsDestroying()) return es;
  return nullptr;
}

void EventSystem::OnEnable() {
  auto& list = Enabled();
  std::erase_if(list, [this](const Handle<EventSystem>& h) { return !h || h.Get() == this; });
  list.emplace_back(this);
}

void EventSystem::OnDisable() {
  std::erase_if(Enabled(), [this](const Handle<EventSystem>& h) { return !h || h.Get() == this; });
  tracking_ = false;
  pointer_ = {};
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
  std::vector<RaycastResult> hits;
  std::vector<Graphic*> graphics = UiTree::GraphicsInDrawOrder();
  for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
    Graphic* g = graphics[static_cast<size_t>(i)];
    if (!g->raycastTarget) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt || !rt->ContainsScreenPoint(p)) continue;
    if (!UiTree::GroupBlocksRaycasts(g->sceneObject())) continue;
    hits.push_back({g, &g->sceneObject(), i});
  }
  return hits;
}

bool EventSystem::IsPointerOverGameObject() const { return !RaycastAll(Input::Pointer().position).empty(); }

void EventSystem::Process() {
  const PointerState& in = Input::Pointer();
  pointer_.delta = in.position - lastPosition_;
  pointer_.position = in.position;
  lastPosition_ = in.position;

  std::vector<RaycastResult> hits = RaycastAll(in.position);
  SceneObject* over = hits.empty() ? nullptr : hits.front().sceneObject;
  pointer_.pointerEnter = over;

  if (in.down) {
    tracking_ = true;
    pointer_.pressPosition = in.position;
    pointer_.delta = {};
    pointer_.dragging = false;
    pointer_.eligibleForClick = true;
    // A press anywhere but on the selected element clears the selection; a selectable that
    // takes the press selects itself.
    if (UiTree::FindHandler<Selectable>(over) != selected_.Get()) selected_ = nullptr;
    SceneObject* press = UiTree::FindHandler<IPointerDownHandler>(over);
    Handle<SceneObject> drag = UiTree::FindHandler<IDragHandler>(over);
    if (press)
      Send<IPointerDownHandler>(press, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    else press = UiTree::FindHandler<IPointerClickHandler>(over);
    pointer_.pointerPress = press;
    pointer_.pointerDrag = drag;
  }

  if (tracking_ && in.held && !in.down) {
    SceneObject* drag = pointer_.pointerDrag.Get();
    if (drag && !pointer_.dragging &&
        (in.position - pointer_.pressPosition).Magnitude() >= static_cast<float>(pixelDragThreshold)) {
      pointer_.dragging = true;
      Send<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
      // Another object took the drag: the press ends without a click.
      if (SceneObject* press = pointer_.pointerPress.Get(); press && press != pointer_.pointerDrag.Get()) {
        Send<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        pointer_.eligibleForClick = false;
        pointer_.pointerPress = nullptr;
      }
    }
    if (pointer_.dragging && pointer_.delta.SqrMagnitude() > 0.0f)
      Send<IDragHandler>(pointer_.pointerDrag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(pointer_); });
  }

  if (in.up && tracking_) {
    SceneObject* press = pointer_.pointerPress.Get();
    Send<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    // The element under the pointer may have changed during the up handlers.
    SceneObject* clickTarget = UiTree::FindHandler<IPointerClickHandler>(pointer_.pointerEnter.Get());
    if (press && pointer_.eligibleForClick && clickTarget == pointer_.pointerPress.Get())
      Send<IPointerClickHandler>(clickTarget, "OnPointerClick",
                                 [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    if (pointer_.dragging)
      Send<IEndDragHandler>(pointer_.pointerDrag.Get(), "OnEndDrag",
                            [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    pointer_.pointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    tracking_ = false;
  }
}

}  // namespace engine
