#pragma once
// The UI event system: answers whether the pointer is over a UI element and which element is
// selected, and delivers pointer down, up, click and drag to UI elements (PointerEvents.h).
// Its work runs in the PointerEvents frame phase, before Update, so a press over nothing has
// cleared the selection by the time scripts ask.
//
// One EventSystem component is expected per scene; `current()` is the one enabled last that
// is still enabled. Without one, UI elements get no pointer events.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct RaycastResult {
  Graphic* graphic = nullptr;  // valid for the current call only
  SceneObject* sceneObject = nullptr;
  int depth = 0;  // draw order: higher is drawn later, on top
};

class EventSystem : public Component {
  GLOSSMEND_DECLARE(EventSystem) { GLOSSMEND_MEMBERS(pixelDragThreshold); }

 public:
  static EventSystem* current();  // nullptr when none is enabled

  // True while the pointer is over a raycast target graphic (through canvas groups that block
  // raycasts), whether or not that element reacts to the pointer.
  bool IsPointerOverGameObject() const;
  SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
  // nullptr clears the selection.
  void SetSelectedGameObject(SceneObject* obj) { selected_ = obj; }

  int pixelDragThreshold = 10;

  // Raycast targets under a screen point, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

  void OnEnable() override;
  void OnDisable() override;

  // Frame work (PointerEvents phase): pointer down, drag, up and click from this frame's input.
  void Process();

 private:
  Handle<SceneObject> selected_;
  PointerEventData pointer_;
  Vector2 lastPosition_;
  bool tracking_ = false;  // a press is in progress
};

// Marks the object as the pointer input of its event system (scene files carry it beside the
// EventSystem); the primary pointer is the only input.
class StandaloneInputModule : public Component {
  GLOSSMEND_DECLARE(StandaloneInputModule) {}
};

}  // namespace engine
