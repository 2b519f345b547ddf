#pragma once
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {

// Fades and locks a group of UI elements: alpha multiplies the alpha of every graphic below;
// interactable false makes every selectable below not interactable; blocksRaycasts false lets
// the pointer pass through every graphic below. With ignoreParentGroups the groups above are
// not consulted.
class CanvasGroup : public Component {
  GLOSSMEND_DECLARE(CanvasGroup) { GLOSSMEND_MEMBERS(alpha, interactable, blocksRaycasts, ignoreParentGroups); }

 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine
