// Copies of scene objects. The hierarchy (names, tags, layers, active flags, transforms) is
// copied here; component copying goes through the declared fields (ComponentTypes.cpp).
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace detail {
// Adds copies of `from`'s components to `to`. `map` pairs every original object and component
// of the copied hierarchy with its copy; references are remapped through it after all copies
// exist (CopyComponentFields). Defined in ComponentTypes.cpp.
void CopyComponents(const SceneObject& from, SceneObject& to, std::unordered_map<const Object*, Object*>& map);
void CopyComponentFields(const std::unordered_map<const Object*, Object*>& map);
}  // namespace detail

namespace {
SceneObject* CopyTree(const SceneObject& from, Transform* parent, Scene& scene,
                      std::unordered_map<const Object*, Object*>& map) {
  SceneObject* to = scene.CreateObject(from.GetName(), parent);
  map[&from] = to;
  to->tag = from.tag;
  to->layer = from.layer;
  to->SetActive(from.activeSelf());
  const Transform& ft = from.transform();
  to->transform().SetLocalPosition(ft.localPosition());
  to->transform().SetLocalRotation(ft.localRotation());
  to->transform().SetLocalScale(ft.localScale());
  detail::CopyComponents(from, *to, map);
  for (Transform* child : ft.children())
    if (!child->GetSceneObject().IsDestroying()) CopyTree(child->GetSceneObject(), &to->transform(), scene, map);
  return to;
}
}  // namespace

SceneObject* SceneObject::Instantiate(SceneObject& original, Transform* parent, bool worldPositionStays) {
  Engine& e = Engine::Current();
  Scene& scene = parent ? parent->GetSceneObject().scene() : e.activeScene();
  std::unordered_map<const Object*, Object*> map;
  // Hooks wait until the whole copy exists with its fields set.
  e.BeginBuild();
  SceneObject* copy;
  try {
    copy = CopyTree(original, nullptr, scene, map);
    copy->SetName(original.GetName() + "(Clone)");
    if (worldPositionStays || !parent) {
      copy->transform().SetPosition(original.transform().position());
      copy->transform().SetRotation(original.transform().rotation());
    }
    if (parent) copy->transform().SetParent(parent, worldPositionStays);
    detail::CopyComponentFields(map);
  } catch (...) {
    e.EndBuild();
    throw;
  }
  e.EndBuild();
  return copy;
}

}  // namespace engine
