// Copies of scene objects: the scene module copies the hierarchy with every declared field.
#include "engine/core/SceneObject.h"
#include "engine/scene/Clone.h"

namespace engine {

SceneObject* SceneObject::Instantiate(SceneObject& original, Transform* parent, bool worldPositionStays) {
  return CloneHierarchy(original, parent, worldPositionStays);
}

}  // namespace engine
