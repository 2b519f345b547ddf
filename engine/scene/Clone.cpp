/*
 * Copies a hierarchy of scene objects in two passes. The first creates objects and components and
 * records each original with its copy in one map; the second goes over the component pairs in that
 * map and passes each declared field through its own write and read functions. Fields wait for the
 * second pass because a reference may point to an object that is created later in the walk.
 * Activating a finished copy comes last, in CloneHierarchy.
 */
#include "engine/scene/Clone.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// Passes references, assets and shared records through a table instead of text, so that the
// copy sees the very same objects, remapped onto the copy where they were copied.
class CloneContext final : public LoadContext {
 public:
  explicit CloneContext(const std::unordered_map<const Object*, Object*>& copies)
      : LoadContext("Instantiate"), copies_(copies) {}

  Json WriteReference(const Object* o) override {
    if (!o) return nullptr;
    objects_.push_back(o);
    // The token is the entry's index: the first reference written gives {"$clone": 0}, the next
    // {"$clone": 1}, even when both name the same object.
    return {{"$clone", objects_.size() - 1}};
  }
  void ReadReference(const Json& j, const std::string&, const std::string&, ReferenceAdapter adapt,
                     std::function<void(Object*)> assign) override {
    if (j.is_null()) return assign(nullptr);
    const Object* original = objects_.at(j["$clone"].get<size_t>());
    auto it = copies_.find(original);
    // An object without an entry in the map lies outside what was copied, so the reference stays
    // on the original.
    Object* o = it != copies_.end() ? it->second : const_cast<Object*>(original);
    assign(adapt ? adapt(o) : o);
  }
  Json WriteAsset(const std::shared_ptr<Asset>& a) override {
    if (!a) return nullptr;
    assets_.push_back(a);
    return {{"$clone", assets_.size() - 1}};
  }
  std::shared_ptr<Asset> ReadAsset(std::type_index, const Json& j, const std::string&) override {
    if (j.is_null()) return nullptr;
    return assets_.at(j["$clone"].get<size_t>());
  }
  Json WriteShared(const TypeInfo&, const std::shared_ptr<void>& p) override {
    if (!p) return nullptr;
    shared_.push_back(p);
    return {{"$clone", shared_.size() - 1}};
  }
  std::shared_ptr<void> ReadShared(const TypeInfo&, const Json& j, const std::string&) override {
    if (j.is_null()) return nullptr;
    return shared_.at(j["$clone"].get<size_t>());
  }

 private:
  // Held by reference: the map must outlive the context.
  const std::unordered_map<const Object*, Object*>& copies_;
  // A token is an index into one of these tables, so it can be read back only through the context
  // that wrote it.
  std::vector<const Object*> objects_;
  std::vector<std::shared_ptr<Asset>> assets_;
  std::vector<std::shared_ptr<void>> shared_;
};

SceneObject* CopyObject(SceneObject& original, Scene& scene, Transform* parent,
                        std::unordered_map<const Object*, Object*>& map) {
  SceneObject* copy = scene.CreateObject(original.GetName(), parent);
  // The root stays inactive until everything is copied; a child takes its own flag.
  if (!parent || !original.activeSelf()) copy->SetActive(false);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->transform().SetLocalPosition(original.transform().localPosition());
  copy->transform().SetLocalRotation(original.transform().localRotation());
  copy->transform().SetLocalScale(original.transform().localScale());
  map[&original] = copy;
  CopyDeclaredComponents(original, *copy, map);
  for (Transform* child : original.transform().children())
    if (!child->GetSceneObject().IsDestroying()) CopyObject(child->GetSceneObject(), scene, &copy->transform(), map);
  return copy;
}

}  // namespace

void CopyDeclaredComponents(const SceneObject& from, SceneObject& to, std::unordered_map<const Object*, Object*>& map) {
  // Copies already paired with an original. With two components of one type, the second finds the
  // first's copy claimed and gets a new one.
  std::vector<Component*> claimed;
  for (const auto& c : from.components()) {
    if (c->IsDestroying()) continue;
    const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
    // A skipped component gets no map entry, so copied fields that refer to it keep pointing at
    // the original component.
    if (!type || !type->createComponent) {
      Log::Warning("Instantiate: {0} on {1} is not a declared type and is not copied", c->TypeName(), from.GetName());
      continue;
    }
    // Required components were added with an earlier one: reuse them.
    Component* made = nullptr;
    for (const auto& existing : to.components()) {
      if (std::find(claimed.begin(), claimed.end(), existing.get()) != claimed.end()) continue;
      if (TypeRegistry::Get().TypeOf(*existing) == type) {
        made = existing.get();
        break;
      }
    }
    if (!made) made = to.AddComponent(*type);
    if (!made) continue;
    claimed.push_back(made);
    if (!c->enabled()) made->SetEnabled(false);
    map[c.get()] = made;
  }
}

void CopyDeclaredFields(const std::unordered_map<const Object*, Object*>& map) {
  CloneContext ctx(map);
  for (const auto& [from, to] : map) {
    // The map holds scene object pairs too; the casts leave only components.
    auto* original = dynamic_cast<const Component*>(from);
    auto* copy = dynamic_cast<Component*>(to);
    if (!original || !copy) continue;
    const TypeInfo* type = TypeRegistry::Get().TypeOf(*copy);
    if (!type || !type->fromObject) continue;
    void* src = type->fromObject(const_cast<Component*>(original));
    void* dst = type->fromObject(copy);
    if (!src || !dst) continue;
    // Both walks use the same type, so the n-th field of the source pairs with targets[n].
    std::vector<void*> targets;
    type->ForEachField(dst, [&](const FieldInfo&, void* inst) { targets.push_back(inst); });
    size_t i = 0;
    type->ForEachField(src, [&](const FieldInfo& f, void* inst) {
      // The index advances even for a field that is then skipped; otherwise each later field would
      // land in its neighbour's place.
      void* target = targets[i++];
      if (f.write && f.read) f.read(target, f.write(inst, ctx), ctx, "/" + f.name);
    });
  }
}

SceneObject* CopyHierarchyInto(SceneObject& original, Scene& scene, Transform* parent) {
  std::unordered_map<const Object*, Object*> map;
  SceneObject* copy = CopyObject(original, scene, parent, map);
  CopyDeclaredFields(map);
  return copy;
}

SceneObject* CloneHierarchy(SceneObject& original, Transform* parent, bool worldPositionStays) {
  Scene& scene = parent ? parent->GetSceneObject().scene() : Engine::Current().activeScene();
  std::unordered_map<const Object*, Object*> map;
  // Passing no parent, even when there is one, keeps the root inactive while fields are copied.
  SceneObject* copy = CopyObject(original, scene, nullptr, map);
  copy->SetName(original.GetName() + "(Clone)");
  CopyDeclaredFields(map);

  Transform& t = copy->transform();
  const Transform& o = original.transform();
  // The copy has no parent yet, so its local pose is its world pose. An original at local x 1
  // under an unrotated, unscaled parent at x 5 gives 6, which SetParent then preserves.
  if (!parent || worldPositionStays) {
    t.SetLocalPosition(o.position());
    t.SetLocalRotation(o.rotation());
    t.SetLocalScale(o.lossyScale());
    if (parent) t.SetParent(parent, true);
  } else {
    // CopyObject already set the original's local pose, and it is kept relative to the new parent.
    t.SetParent(parent, false);
  }
  // Must follow the field copy and placement, so that creation hooks see the finished object.
  if (original.activeSelf()) copy->SetActive(true);
  return copy;
}

}  // namespace engine
