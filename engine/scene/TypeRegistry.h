#pragma once
// Per-type declaration of the fields and scene-callable methods of components, plain records
// (editor-edited value holders, settings assets) and enumerations. The scene loader, cloning
// (Instantiate), prefabs and scene-bound events all use these declarations.
//
// Declared in the class itself, once; private members need nothing more. In Counter.h:
//
//   class Counter : public engine::Component {
//     GLOSSMEND_DECLARE(Counter) {                      // registered as "Counter"
//       GLOSSMEND_MEMBERS(step, label, limit_, Reset);  // fields and methods by member name;
//                                                       // "limit_" is "limit" in scene files
//       type.Field("template", &Counter::template_)     // a scene name of its own
//           .Method<void(int)>("Add", &Counter::Add)    // one overload of an overloaded method
//           .Property("max", &Counter::max, &Counter::SetMax);  // through getter and setter
//     }
//    public:
//     ...
//   };
//
// and in Counter.cpp, where the field types are complete:  GLOSSMEND_DEFINE(Counter);
//
// GLOSSMEND_DECLARE ends in `private:`: put it first in a class. A subclass that declares
// itself inherits every field and method of its nearest declared ancestor without a word.
// Plain value holders (not components) use GLOSSMEND_DECLARE_RECORD(T) the same way (last in
// a struct, since it too ends in `private:`). Not for class templates.
// A type whose scene name is not its bare C++ name (a namespaced one, or one that would clash
// with another type's name) gives it: GLOSSMEND_DECLARE_AS(Popup, "Morvane.Popup") and
// GLOSSMEND_DECLARE_RECORD_AS(Setting, "Morvane.Setting"); otherwise the same as above.
//
// The older form, outside the class (still supported):
//
//   GLOSSMEND_COMPONENT(Masking, "Masking") {
//     type.Field("brushSize", &Masking::brushSize)
//         .Method("ClearImage", &Masking::ClearImage);
//   }
//   GLOSSMEND_RECORD(Pool, "Pool") { type.Field("tag", &Pool::tag); }
//   GLOSSMEND_ENUM(DrawMode, "DrawMode", {{"Default", DrawMode::Default}, ...});
//
// The registered name is the type's one name: log lines and fault reports use it too.
//
// Field types: bool, integers, float, double, std::string, Vector2, Vector3, Quaternion, Color,
// Color32, declared enums, declared records, Handle<T> of scene objects and components,
// std::shared_ptr<T> of asset types, std::vector of any of these, and SceneEvent.
// Scene-callable methods: void(), or void(Arg) with Arg one of int, float, std::string, bool, a
// declared enum, SceneObject*, or a component pointer (a return value is dropped).
// In scene JSON: numbers, strings, {"x":..}, enums by member name (or number), records as
// objects, references as {"ref": "Path/To/Object"} (optionally "component": "TypeName") or
// {"id": "objectId"}, assets as {"asset": "sprites/car.png"} or a plain path string.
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

namespace engine {

using Json = nlohmann::json;

// A scene file or asset that cannot be loaded. what() names the file and the place, e.g.
// "content/scenes/Level_1.json: /objects/3/components/0/fields/brushSize: unknown field".
class SceneLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext;  // resolves references and assets while a scene or asset loads (LoadContext.h)
struct EnumInfo;
struct TypeInfo;

// The fixed argument of a scene-bound call.
struct EnumArg {
  std::string enumType;
  int value = 0;
};
using CallArgument = std::variant<std::monostate, int, float, std::string, bool, EnumArg, Handle<Object>>;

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
  std::function<void*(Object*)> fromObject;                      // components: Object* -> T*, or null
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

namespace detail {
template <class... P>
struct MemberList;
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  using Self = T;
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  // `member` may be declared in a base class of T.
  template <class V, class B>
  TypeBuilder& Field(const std::string& name, V B::*member);
  // Scene-callable method: void(), or void(Arg) with Arg one of int, float, std::string, bool,
  // a declared enum, SceneObject*, or a component pointer. A return value is dropped.
  template <class R, class B, class... A>
  TypeBuilder& Method(const std::string& name, R (B::*fn)(A...));
  template <class R, class B, class... A>
  TypeBuilder& Method(const std::string& name, R (B::*fn)(A...) const);
  // One overload of an overloaded method, picked by its signature: Method<void(int)>("Draw", &T::Draw).
  template <class Sig, class B>
  TypeBuilder& Method(const std::string& name, Sig B::*fn);
  // A value read and written through a getter and a setter, so that a scene value gets the
  // setter's clamps and side effects: Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount).
  // Plain values and assets only: references are assigned after the scene is built.
  template <class G, class B, class R, class B2, class A>
  TypeBuilder& Property(const std::string& name, G (B::*get)() const, R (B2::*set)(A));
  // Fields and methods named once (GLOSSMEND_MEMBERS).
  template <class... P>
  TypeBuilder& Members(const detail::MemberList<P...>& list);
  template <class Base>
  TypeBuilder& Inherits();  // fields and methods of a declared base type (resolved lazily:
                            // static registration order across files is unknown). Types
                            // declared in their class inherit without it.
  TypeInfo& info() { return info_; }

 private:
  template <class R, class B, class... A>
  TypeBuilder& AddMethod(const std::string& name, R (B::*fn)(A...));
  template <class R, class B, class... A>
  TypeBuilder& AddMethod(const std::string& name, R (B::*fn)(A...) const);
  TypeInfo& info_;
};

template <class T>
const TypeInfo& RegisterComponentType(const char* name, void (*declare)(TypeBuilder<T>&));
template <class T>
const TypeInfo& RegisterRecordType(const char* name, void (*declare)(TypeBuilder<T>&));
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

#define GLOSSMEND_COMPONENT(T, NAME)                                                        \
  static void GLOSSMEND_CONCAT(glossmendDeclare_, __LINE__)(::engine::TypeBuilder<T> & type); \
  [[maybe_unused]] static const ::engine::TypeInfo& GLOSSMEND_CONCAT(glossmendType_, __LINE__) = \
      ::engine::RegisterComponentType<T>(NAME, &GLOSSMEND_CONCAT(glossmendDeclare_, __LINE__));  \
  static void GLOSSMEND_CONCAT(glossmendDeclare_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<T> & type)

#define GLOSSMEND_RECORD(T, NAME)                                                           \
  static void GLOSSMEND_CONCAT(glossmendDeclare_, __LINE__)(::engine::TypeBuilder<T> & type); \
  [[maybe_unused]] static const ::engine::TypeInfo& GLOSSMEND_CONCAT(glossmendType_, __LINE__) = \
      ::engine::RegisterRecordType<T>(NAME, &GLOSSMEND_CONCAT(glossmendDeclare_, __LINE__));     \
  static void GLOSSMEND_CONCAT(glossmendDeclare_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<T> & type)

#define GLOSSMEND_ENUM(E, NAME, ...)                                                        \
  [[maybe_unused]] static const ::engine::EnumInfo& GLOSSMEND_CONCAT(glossmendEnum_, __LINE__) = \
      ::engine::RegisterEnumType<E>(NAME, std::vector<std::pair<std::string, E>> __VA_ARGS__)

// ---- declarations inside the class ----------------------------------------------------------

namespace engine::detail {
template <class T>
struct Declarer;
}  // namespace engine::detail

// The body is a member template, so that it is compiled only where GLOSSMEND_DEFINE registers
// the type (its .cpp, where the field types are complete); every other file that includes the
// header only sees it. The class refers to the registration that GLOSSMEND_DEFINE makes, so a
// type declared in its class and never defined fails to link instead of loading as unknown.
#define GLOSSMEND_DECLARE_IMPL_(T, BASE, NAME)                                                \
 public:                                                                                      \
  using GlossmendBase = BASE;                                                                 \
  using GlossmendSelf = T;                                                                    \
  static constexpr const char* kGlossmendName = NAME;                                         \
  static const ::engine::TypeInfo& GlossmendRegister();                                       \
                                                                                              \
 private:                                                                                     \
  template <class>                                                                            \
  friend struct ::engine::detail::Declarer;                                                   \
  inline static const ::engine::TypeInfo& glossmendType_ = GlossmendRegister();               \
  template <class = void>                                                                     \
  static void GlossmendDeclare([[maybe_unused]] ::engine::TypeBuilder<T>& type)

#define GLOSSMEND_DECLARE(T) GLOSSMEND_DECLARE_IMPL_(T, T::GlossmendSelf, #T)
#define GLOSSMEND_DECLARE_RECORD(T) GLOSSMEND_DECLARE_IMPL_(T, void, #T)
#define GLOSSMEND_DECLARE_AS(T, NAME) GLOSSMEND_DECLARE_IMPL_(T, T::GlossmendSelf, NAME)
#define GLOSSMEND_DECLARE_RECORD_AS(T, NAME) GLOSSMEND_DECLARE_IMPL_(T, void, NAME)

// In the type's .cpp, once: GLOSSMEND_DEFINE(Counter); (namespace-qualified where needed).
#define GLOSSMEND_DEFINE(T)                                                \
  const ::engine::TypeInfo& T::GlossmendRegister() {                       \
    static const ::engine::TypeInfo& type = ::engine::detail::Declarer<T>::Register(T::kGlossmendName); \
    return type;                                                           \
  }                                                                        \
  static_assert(true, "a semicolon after GLOSSMEND_DEFINE")

// Inside a declaration body: fields and methods by member name, each name written once.
#define GLOSSMEND_MEMBERS(...) \
  type.Members(::engine::detail::Members(#__VA_ARGS__ GLOSSMEND_FOR_EACH(GLOSSMEND_MEMBER_POINTER_, __VA_ARGS__)))
#define GLOSSMEND_MEMBER_POINTER_(m) , &std::remove_reference_t<decltype(type)>::Self::m

// GLOSSMEND_FOR_EACH(M, a, b, c) -> M(a) M(b) M(c), for up to 64 names.
#define GLOSSMEND_PARENS_ ()
#define GLOSSMEND_EXPAND_(...) GLOSSMEND_EXPAND3_(GLOSSMEND_EXPAND3_(GLOSSMEND_EXPAND3_(GLOSSMEND_EXPAND3_(__VA_ARGS__))))
#define GLOSSMEND_EXPAND3_(...) GLOSSMEND_EXPAND2_(GLOSSMEND_EXPAND2_(GLOSSMEND_EXPAND2_(GLOSSMEND_EXPAND2_(__VA_ARGS__))))
#define GLOSSMEND_EXPAND2_(...) GLOSSMEND_EXPAND1_(GLOSSMEND_EXPAND1_(GLOSSMEND_EXPAND1_(GLOSSMEND_EXPAND1_(__VA_ARGS__))))
#define GLOSSMEND_EXPAND1_(...) __VA_ARGS__
#define GLOSSMEND_FOR_EACH(macro, ...) __VA_OPT__(GLOSSMEND_EXPAND_(GLOSSMEND_FOR_EACH_STEP_(macro, __VA_ARGS__)))
#define GLOSSMEND_FOR_EACH_STEP_(macro, a, ...) macro(a) __VA_OPT__(GLOSSMEND_FOR_EACH_AGAIN_ GLOSSMEND_PARENS_(macro, __VA_ARGS__))
#define GLOSSMEND_FOR_EACH_AGAIN_() GLOSSMEND_FOR_EACH_STEP_

#include "engine/scene/TypeRegistry.inl"
