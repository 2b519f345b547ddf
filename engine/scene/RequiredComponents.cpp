// Required components: the part of adding a component that goes through the declared types.
#include "engine/core/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::detail {

void AddRequiredComponents(SceneObject& obj, const Component& c) {
  for (const TypeInfo* type : c.RequiredComponents()) {
    if (!type) continue;
    bool present = false;
    for (auto& existing : obj.components())
      if (!existing->IsDestroying() && type->isInstance && type->isInstance(*existing)) {
        present = true;
        break;
      }
    if (!present) obj.AddComponent(*type);
  }
}

}  // namespace engine::detail
