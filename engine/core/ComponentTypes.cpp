// The parts of the object model that go through the declared types: required components and
// the copying of components' fields when an object is instantiated.
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/LoadContext.h"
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

namespace {
using CopyMap = std::unordered_map<const Object*, Object*>;

// Carries field values from an original to its copy. References to objects and components of
// the copied hierarchy land on their copies; references outside it, assets and shared records
// stay the same objects.
class CopyContext final : public LoadContext {
 public:
  explicit CopyContext(const CopyMap& map) : LoadContext("Instantiate"), map_(map) {}

  Json WriteReference(const Object* o) override {
    if (!o) return nullptr;
    return {{"object", Json::array({o->Id().index, o->Id().generation})}};
  }
  void ReadReference(const Json& j, const std::string& where, const std::string& wanted, ReferenceAdapter adapt,
                     std::function<void(Object*)> assign) override {
    if (j.is_null()) return assign(nullptr);
    if (!j.is_object() || !j.contains("object")) return LoadContext::ReadReference(j, where, wanted, adapt, assign);
    ObjectId id{j["object"][0].get<uint32_t>(), j["object"][1].get<uint32_t>()};
    Object* target = ObjectRegistry::Resolve(id);
    if (auto it = map_.find(target); it != map_.end()) target = it->second;
    assign(target && adapt ? adapt(target) : target);
  }
  Json WriteAsset(const std::shared_ptr<Asset>& a) override { return Keep(std::static_pointer_cast<void>(a)); }
  std::shared_ptr<Asset> ReadAsset(std::type_index, const Json& j, const std::string&) override {
    return std::static_pointer_cast<Asset>(Kept(j));
  }
  Json WriteShared(const TypeInfo&, const std::shared_ptr<void>& p) override { return Keep(p); }
  std::shared_ptr<void> ReadShared(const TypeInfo&, const Json& j, const std::string&) override { return Kept(j); }

 private:
  Json Keep(std::shared_ptr<void> p) {
    if (!p) return nullptr;
    kept_.push_back(std::move(p));
    return {{"kept", kept_.size() - 1}};
  }
  std::shared_ptr<void> Kept(const Json& j) {
    if (!j.is_object() || !j.contains("kept")) return nullptr;
    size_t i = j["kept"].get<size_t>();
    return i < kept_.size() ? kept_[i] : nullptr;
  }
  const CopyMap& map_;
  std::vector<std::shared_ptr<void>> kept_;
};

// Declared type of exactly this component's class, or nullptr.
const TypeInfo* ExactType(const Component& c) {
  const TypeInfo* t = TypeRegistry::Get().TypeOf(c);
  return t && t->type == std::type_index(typeid(c)) ? t : nullptr;
}
}  // namespace

void CopyComponents(const SceneObject& from, SceneObject& to, CopyMap& map) {
  for (auto& original : from.components()) {
    if (original->IsDestroying()) continue;
    const TypeInfo* type = ExactType(*original);
    if (!type || !type->createComponent) {
      Log::Warning("Instantiate: '{}' on '{}' is not a declared component and is not copied", original->TypeName(),
                   from.GetName());
      continue;
    }
    // Required components come before their dependants on the original, so they are copied
    // first and the copy's own requirement check finds them.
    Component* copy = to.AddComponent(*type);
    if (!copy) continue;
    copy->SetEnabled(original->enabled());
    map[original.get()] = copy;
  }
}

void CopyComponentFields(const CopyMap& map) {
  CopyContext ctx(map);
  for (auto& [from, to] : map) {
    auto* original = dynamic_cast<const Component*>(from);
    auto* copy = dynamic_cast<Component*>(to);
    if (!original || !copy) continue;
    const TypeInfo* type = ExactType(*original);
    if (!type || !type->fromObject) continue;
    std::vector<Json> values;
    type->ForEachField(type->fromObject(const_cast<Component*>(original)), [&](const FieldInfo& f, void* instance) {
      values.push_back(f.write ? f.write(instance, ctx) : Json());
    });
    size_t i = 0;
    type->ForEachField(type->fromObject(copy), [&](const FieldInfo& f, void* instance) {
      const Json& value = values[i++];
      if (f.read && f.write) f.read(instance, value, ctx, "/" + f.name);
    });
  }
}

}  // namespace engine::detail
