#include "engine/ui/Button.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_DEFINE(Button);

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != 0) return;
  Press();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
