// The parts of the object model that need the type registry of the scene module: required
// components. Built against the registry once the scene module provides it; until then a
// component's required types cannot be resolved, and none are added.
#include <unordered_map>

#include "engine/core/SceneObject.h"

#if __has_include("engine/scene/TypeRegistry.inl")
#include "engine/scene/TypeRegistry.h"
#define GLOSSMEND_HAVE_TYPE_REGISTRY 1
#endif

namespace engine::detail {

void AddRequiredComponents(SceneObject& obj, const Component& c) {
#ifdef GLOSSMEND_HAVE_TYPE_REGISTRY
  for (const TypeInfo* type : c.RequiredComponents()) {
    if (!type) continue;
    bool present = false;
    for (auto& existing : obj.components())
      if (existing.get() != &c && !existing->IsDestroying() && type->isInstance && type->isInstance(*existing)) {
        present = true;
        break;
      }
    if (!present) obj.AddComponent(*type);
  }
#else
  (void)obj;
  (void)c;
#endif
}

}  // namespace engine::detail

namespace engine::detail {

void CopyComponents(const SceneObject& from, SceneObject& to, std::unordered_map<const Object*, Object*>& map) {
  (void)from;
  (void)to;
  (void)map;
}

void CopyComponentFields(const std::unordered_map<const Object*, Object*>& map) { (void)map; }

}  // namespace engine::detail
