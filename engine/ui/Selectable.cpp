/*
 * A press selects this element's object in the current event system only while interaction is
 * allowed; with no event system the press has no effect.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {

GLOSSMEND_DEFINE(Selectable);

bool Selectable::IsInteractable() const { return interactable && UiTree::GroupInteractable(sceneObject()); }

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&sceneObject());
}

}  // namespace engine
