#pragma once
// The registry of declared types, enumerations and their field codecs: what the scene loader,
// cloning and scene-bound events use, and what a type's .cpp needs for GLOSSMEND_DEFINE. A
// type's own header needs only engine/scene/Declaration.h (how to declare a type is told there).
//
// Enumerations are declared in a .cpp:
//
//   GLOSSMEND_ENUM(DrawMode, "DrawMode", {{"Default", DrawMode::Default}, ...});
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"

namespace engine {

// A scene file or asset that cannot be loaded. what() names the file and the place, e.g.
// "content/scenes/Level_1.json: /objects/3/components/0/fields/brushSize: unknown field".
class SceneLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext;  // resolves references and assets while a scene or asset loads (LoadContext.h)
struct EnumInfo;
struct TypeInfo;

struct FieldInfo {
  std::string name;
  // Reads `json` into the field of `instance`, resolving references through `ctx` (possibly
  // later, when the whole scene exists). Throws SceneLoadError with the JSON pointer on a bad value.
  std::function<void(void* instance, const Json& json, LoadContext& ctx, const std::string& where)> read;
  // Writes the field as scene JSON (cloning, tests).
  std::function<Json(const void* instance, LoadContext& ctx)> write;
};

struct MethodInfo {
  std::string name;
  enum class ArgKind { None, Int, Float, String, Bool, Enum, ObjectRef, Dynamic } arg = ArgKind::None;
  std::string enumType;  // for ArgKind::Enum (filled once the enum is declared; see enumTypeIndex)
  std::type_index enumTypeIndex = typeid(void);  // the C++ enum, known even before it registers
  std::function<void(void* instance, const CallArgument& arg)> call;
  // The same call on a live object of the declaring type (a component); does nothing when
  // `target` is not of that type.
  std::function<void(Object* target, const CallArgument& arg)> callObject;
  // The declared enum of an Enum argument, or nullptr.
  const EnumInfo* Enum() const;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isComponent = false;
  // Fields and methods of the base are inherited. Resolved from baseType on first use, because
  // the base may register after this type.
  mutable const TypeInfo* base = nullptr;
  std::type_index baseType = typeid(void);
  std::function<void*(void*)> toBase;  // this type's instance pointer -> the base's
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::function<std::unique_ptr<Component>()> createComponent;  // components (empty when abstract)
  std::function<std::shared_ptr<void>()> createRecord;          // records
  std::function<bool(const Component&)> isInstance;             // dynamic type test
  std::function<void*(Object*)> fromObject;                     // components: Object* -> T*, or null
  const TypeInfo* Base() const;
  const FieldInfo* FindField(const std::string& n) const;    // searches bases too
  const MethodInfo* FindMethod(const std::string& n) const;  // searches bases too
  // As FindField, moving `instance` (a pointer to this type) to the declaring type's part.
  const FieldInfo* FindField(const std::string& n, void*& instance) const;
  // Every field, bases first, each with the instance pointer of its declaring type.
  void ForEachField(void* instance, const std::function<void(const FieldInfo&, void*)>& visit) const;
  bool IsA(const TypeInfo& other) const;  // this type or a declared base of it
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> members;
  bool Parse(const Json& j, int& out) const;
  std::string NameOf(int value) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index t) const;
  const EnumInfo* FindEnum(const std::string& name) const;
  const EnumInfo* FindEnum(std::type_index t) const;
  TypeInfo& Add(TypeInfo info);
  EnumInfo& AddEnum(std::type_index t, EnumInfo info);
  // The declared type of a live component (most derived registered type), or nullptr.
  const TypeInfo* TypeOf(const Component& c) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::map<std::string, std::unique_ptr<EnumInfo>> enumsByName_;
  std::map<std::type_index, EnumInfo*> enumsByType_;
};

// Reads and writes one field type; TypeRegistry.inl holds one for every supported type:
//   static void Read(V& out, const Json& j, LoadContext& ctx, const std::string& where);
//   static Json Write(const V& v, LoadContext& ctx);
template <class V, class = void>
struct FieldCodec;

template <class E>
const EnumInfo& RegisterEnumType(const char* name, std::vector<std::pair<std::string, E>> members);

// Looks up the TypeInfo of a registered C++ type (for RequiredComponents and lookups).
template <class T>
const TypeInfo& TypeOf() {
  const TypeInfo* t = TypeRegistry::Get().Find(std::type_index(typeid(T)));
  if (!t) throw std::logic_error(std::string("type not declared: ") + typeid(T).name());
  return *t;
}

}  // namespace engine

#define GLOSSMEND_CONCAT_(a, b) a##b
#define GLOSSMEND_CONCAT(a, b) GLOSSMEND_CONCAT_(a, b)

#define GLOSSMEND_ENUM(E, NAME, ...)                                                             \
  [[maybe_unused]] static const ::engine::EnumInfo& GLOSSMEND_CONCAT(glossmendEnum_, __LINE__) = \
      ::engine::RegisterEnumType<E>(NAME, std::vector<std::pair<std::string, E>> __VA_ARGS__)

#include "engine/scene/TypeRegistry.inl"
