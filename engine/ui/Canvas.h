#pragma once
// A screen-space canvas: the root of a UI hierarchy, drawn over the scene in sortingOrder
// (higher on top), its children in hierarchy order. It covers the whole screen; its scale
// factor comes from a CanvasScaler on the same object (1 without one).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {

class Canvas : public Component {
  GLOSSMEND_DECLARE(Canvas) { GLOSSMEND_MEMBERS(sortingOrder); }

 public:
  int sortingOrder = 0;
  float scaleFactor() const;   // screen pixels per canvas unit
  Vector2 ScreenSize() const;  // pixels (Screen)

  std::vector<const TypeInfo*> RequiredComponents() const override;  // a RectTransform

  // The UI module keeps the enabled canvases, so that a frame finds them without walking the
  // scenes.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
