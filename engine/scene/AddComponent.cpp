#include "engine/core/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Scene loading and Instantiate add components by their declared type.
Component* SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.isComponent || !type.createComponent) return nullptr;
  std::unique_ptr<Component> c = type.createComponent();
  Component* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

}  // namespace engine
