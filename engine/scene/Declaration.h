#pragma once
// Per-type declaration of the fields and scene-callable methods of components and plain records
// (editor-edited value holders, settings assets). The scene loader, cloning (Instantiate),
// prefabs and scene-bound events all use these declarations.
//
// This header is what a type's own header needs: the macros and the builder's interface. The
// registry, the field codecs and the builder's workings are in TypeRegistry.h, which only the
// defining .cpp (and code that looks types up) includes, so that a header declaring a type
// does not bring all of JSON with it.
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
// and in Counter.cpp, which includes engine/scene/TypeRegistry.h:  GLOSSMEND_DEFINE(Counter);
//
// GLOSSMEND_DECLARE ends in `private:`: put it first in a class. A subclass that declares
// itself inherits every field and method of its nearest declared ancestor without a word.
// Plain value holders (not components) use GLOSSMEND_DECLARE_RECORD(T) the same way (last in
// a struct, since it too ends in `private:`); a record derived from a declared record uses
// GLOSSMEND_DECLARE(T), as a component does, and inherits the same way. Not for class templates.
// A type whose scene name is not its bare C++ name (a namespaced one, or one that would clash
// with another type's name) gives it: GLOSSMEND_DECLARE_AS(Popup, "Morvane.Popup") and
// GLOSSMEND_DECLARE_RECORD_AS(Setting, "Morvane.Setting"); otherwise the same as above.
// Enumerations are declared in a .cpp with GLOSSMEND_ENUM (TypeRegistry.h).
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
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <tuple>
#include <type_traits>

namespace engine {

using Json = nlohmann::json;

struct TypeInfo;

namespace detail {
template <class... P>
struct MemberList {
  const char* names;
  std::tuple<P...> members;
};
template <class... P>
MemberList<P...> Members(const char* names, P... members) {
  return {names, std::tuple<P...>(members...)};
}

// Registers a type declared in its class (TypeRegistry.inl).
template <class T>
struct Declarer;
}  // namespace detail

// Collects the declaration of T into its TypeInfo. The member templates are defined in
// TypeRegistry.inl: they are compiled only where GLOSSMEND_DEFINE registers the type.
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
  // Fields and methods of a declared base type (resolved lazily: static registration order
  // across files is unknown). The registration calls it for the nearest declared ancestor.
  template <class Base>
  TypeBuilder& Inherits();
  TypeInfo& info() { return info_; }

 private:
  template <class R, class B, class... A>
  TypeBuilder& AddMethod(const std::string& name, R (B::*fn)(A...));
  template <class R, class B, class... A>
  TypeBuilder& AddMethod(const std::string& name, R (B::*fn)(A...) const);
  TypeInfo& info_;
};

}  // namespace engine

// The body is a member template, so that it is compiled only where GLOSSMEND_DEFINE registers
// the type (its .cpp, where the field types are complete); every other file that includes the
// header only sees it. The class refers to the registration that GLOSSMEND_DEFINE makes, so a
// type declared in its class and never defined fails to link instead of loading as unknown.
// GlossmendBase is the nearest declared ancestor (engine::Object when there is none, void for
// a record).
#define GLOSSMEND_DECLARE_IMPL_(T, BASE, NAME)                                  \
 public:                                                                        \
  using GlossmendBase = BASE;                                                   \
  using GlossmendSelf = T;                                                      \
  static constexpr const char* kGlossmendName = NAME;                           \
  static const ::engine::TypeInfo& GlossmendRegister();                         \
                                                                                \
 private:                                                                       \
  template <class>                                                              \
  friend struct ::engine::detail::Declarer;                                     \
  inline static const ::engine::TypeInfo& glossmendType_ = GlossmendRegister(); \
  template <class = void>                                                       \
  static void GlossmendDeclare([[maybe_unused]] ::engine::TypeBuilder<T>& type)

#define GLOSSMEND_DECLARE(T) GLOSSMEND_DECLARE_IMPL_(T, T::GlossmendSelf, #T)
#define GLOSSMEND_DECLARE_RECORD(T) GLOSSMEND_DECLARE_IMPL_(T, void, #T)
#define GLOSSMEND_DECLARE_AS(T, NAME) GLOSSMEND_DECLARE_IMPL_(T, T::GlossmendSelf, NAME)
#define GLOSSMEND_DECLARE_RECORD_AS(T, NAME) GLOSSMEND_DECLARE_IMPL_(T, void, NAME)

// In the type's .cpp, once: GLOSSMEND_DEFINE(Counter); (namespace-qualified where needed).
#define GLOSSMEND_DEFINE(T)                                                                             \
  const ::engine::TypeInfo& T::GlossmendRegister() {                                                    \
    static const ::engine::TypeInfo& type = ::engine::detail::Declarer<T>::Register(T::kGlossmendName); \
    return type;                                                                                        \
  }                                                                                                     \
  static_assert(true, "a semicolon after GLOSSMEND_DEFINE")

// Inside a declaration body: fields and methods by member name, each name written once.
#define GLOSSMEND_MEMBERS(...) \
  type.Members(::engine::detail::Members(#__VA_ARGS__ GLOSSMEND_FOR_EACH(GLOSSMEND_MEMBER_POINTER_, __VA_ARGS__)))
#define GLOSSMEND_MEMBER_POINTER_(m) , &std::remove_reference_t<decltype(type)>::Self::m

// GLOSSMEND_FOR_EACH(M, a, b, c) -> M(a) M(b) M(c), for up to 64 names.
#define GLOSSMEND_PARENS_ ()
#define GLOSSMEND_EXPAND_(...) \
  GLOSSMEND_EXPAND3_(GLOSSMEND_EXPAND3_(GLOSSMEND_EXPAND3_(GLOSSMEND_EXPAND3_(__VA_ARGS__))))
#define GLOSSMEND_EXPAND3_(...) \
  GLOSSMEND_EXPAND2_(GLOSSMEND_EXPAND2_(GLOSSMEND_EXPAND2_(GLOSSMEND_EXPAND2_(__VA_ARGS__))))
#define GLOSSMEND_EXPAND2_(...) \
  GLOSSMEND_EXPAND1_(GLOSSMEND_EXPAND1_(GLOSSMEND_EXPAND1_(GLOSSMEND_EXPAND1_(__VA_ARGS__))))
#define GLOSSMEND_EXPAND1_(...) __VA_ARGS__
#define GLOSSMEND_FOR_EACH(macro, ...) __VA_OPT__(GLOSSMEND_EXPAND_(GLOSSMEND_FOR_EACH_STEP_(macro, __VA_ARGS__)))
#define GLOSSMEND_FOR_EACH_STEP_(macro, a, ...) \
  macro(a) __VA_OPT__(GLOSSMEND_FOR_EACH_AGAIN_ GLOSSMEND_PARENS_(macro, __VA_ARGS__))
#define GLOSSMEND_FOR_EACH_AGAIN_() GLOSSMEND_FOR_EACH_STEP_
