#pragma once
// A UI button: a click on it (down and up over it) invokes `onClick` while it is interactable
// and active. onClick holds the calls wired in the scene and the listeners added by code;
// onClick.RemoveAllListeners() removes only the code-added ones.
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  GLOSSMEND_DECLARE(Button) { GLOSSMEND_MEMBERS(onClick, Press); }

 public:
  SceneEvent onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks the button from code or a scene call (same rules as a pointer click).
  void Press();
};

}  // namespace engine
