#pragma once
// Base of UI elements the pointer can select and use (buttons, sliders). Pressing one that is
// interactable (itself and every enclosing canvas group) makes it the event system's selection.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler {
  GLOSSMEND_DECLARE(Selectable) { GLOSSMEND_MEMBERS(interactable); }

 public:
  bool interactable = true;

  // Interactable itself and allowed by every enclosing canvas group.
  bool IsInteractable() const;
  void OnPointerDown(PointerEventData& e) override;
};

}  // namespace engine
