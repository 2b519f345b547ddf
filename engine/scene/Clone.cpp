#include "engine/scene/Clone.h"

#include <algorithm>
#include <map>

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
  CloneContext() : LoadContext("Instantiate") {}
  std::map<const Object*, Object*> copies;

  Json WriteReference(const Object* o) override {
    if (!o) return nullptr;
    objects_.push_back(o);
    return {{"$clone", objects_.size() - 1}};
  }
  void ReadReference(const Json& j, const std::string&, const std::string&, ReferenceAdapter adapt,
                     std::function<void(Object*)> assign) override {
    if (j.is_null()) return assign(nullptr);
    const Object* original = objects_.at(j["$clone"].get<size_t>());
    auto it = copies.find(original);
    Object* o = it != copies.end() ? it->second : const_cast<Object*>(original);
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
  std::vector<const Object*> objects_;
  std::vector<std::shared_ptr<Asset>> assets_;
  std::vector<std::shared_ptr<void>> shared_;
};

struct ComponentPair {
  Component* original;
  Component* copy;
  const TypeInfo* type;
};

SceneObject* CopyObject(SceneObject& original, Scene& scene, Transform* parent, CloneContext& ctx,
                        std::vector<ComponentPair>& pairs) {
  SceneObject* copy = scene.CreateObject(original.GetName(), parent);
  // The root stays inactive until everything is copied; a child takes its own flag.
  if (!parent || !original.activeSelf()) copy->SetActive(false);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->transform().SetLocalPosition(original.transform().localPosition());
  copy->transform().SetLocalRotation(original.transform().localRotation());
  copy->transform().SetLocalScale(original.transform().localScale());
  ctx.copies[&original] = copy;

  std::vector<Component*> claimed;
  for (const auto& c : original.components()) {
    if (static_cast<Object*>(c.get())->IsDestroying()) continue;
    const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
    if (!type || !type->createComponent) {
      Log::Warning("Instantiate: {0} on {1} is not a declared type and is not copied", c->TypeName(), original.GetName());
      continue;
    }
    // Required components were added with an earlier one: reuse them.
    Component* made = nullptr;
    for (const auto& existing : copy->components()) {
      if (std::find(claimed.begin(), claimed.end(), existing.get()) != claimed.end()) continue;
      if (TypeRegistry::Get().TypeOf(*existing) == type) { made = existing.get(); break; }
    }
    if (!made) made = copy->AddComponent(*type);
    if (!made) continue;
    claimed.push_back(made);
    if (!c->enabled()) made->SetEnabled(false);
    ctx.copies[c.get()] = made;
    pairs.push_back({c.get(), made, type});
  }
  for (Transform* child : original.transform().children())
    CopyObject(child->GetSceneObject(), scene, &copy->transform(), ctx, pairs);
  return copy;
}

}  // namespace

SceneObject* CloneHierarchy(SceneObject& original, Transform* parent, bool worldPositionStays) {
  Scene& scene = parent ? parent->GetSceneObject().scene() : Engine::Current().activeScene();
  CloneContext ctx;
  std::vector<ComponentPair> pairs;
  SceneObject* copy = CopyObject(original, scene, nullptr, ctx, pairs);
  copy->SetName(original.GetName() + "(Clone)");

  for (const ComponentPair& p : pairs) {
    void* from = p.type->fromObject(p.original);
    void* to = p.type->fromObject(p.copy);
    std::vector<std::pair<const FieldInfo*, void*>> targets;
    p.type->ForEachField(to, [&](const FieldInfo& f, void* inst) { targets.emplace_back(&f, inst); });
    size_t i = 0;
    p.type->ForEachField(from, [&](const FieldInfo& f, void* inst) {
      void* dst = targets[i++].second;
      if (f.write && f.read) f.read(dst, f.write(inst, ctx), ctx, "/" + f.name);
    });
  }

  Transform& t = copy->transform();
  const Transform& o = original.transform();
  if (!parent || worldPositionStays) {
    t.SetLocalPosition(o.position());
    t.SetLocalRotation(o.rotation());
    t.SetLocalScale(o.lossyScale());
    if (parent) t.SetParent(parent, true);
  } else {
    t.SetParent(parent, false);
  }
  if (original.activeSelf()) copy->SetActive(true);
  return copy;
}

}  // namespace engine
