#pragma once
// Field codecs, TypeBuilder's workings and the registration functions. Included at the end of
// TypeRegistry.h; needs nothing but the headers it includes.
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/TypeNames.h"
#include "engine/scene/Asset.h"
#include "engine/scene/LoadContext.h"

namespace engine {

template <class... Args>
class SceneEventT;
struct PersistentCall;

namespace detail {

template <class V>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
template <class V>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class V>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class V>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class V>
struct IsSceneEvent : std::false_type {};
template <class... A>
struct IsSceneEvent<SceneEventT<A...>> : std::true_type {};

// Class types with a codec of their own; every other class type is read as a declared record.
template <class V>
inline constexpr bool HasOwnCodec =
    std::is_same_v<V, std::string> || std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
    std::is_same_v<V, Quaternion> || std::is_same_v<V, Color> || std::is_same_v<V, Color32> || IsHandle<V>::value ||
    IsSharedPtr<V>::value || IsVector<V>::value || IsSceneEvent<V>::value || IsStringMap<V>::value;

template <class V>
inline constexpr bool IsRecordValue = std::is_class_v<V> && !HasOwnCodec<V>;

// Not a shared record (a shared_ptr of anything but an asset).
template <class V>
struct IsPlainOrAsset : std::true_type {};
template <class T>
struct IsPlainOrAsset<std::shared_ptr<T>> : std::is_base_of<Asset, T> {};

// Readable type names for error texts.
std::string DescribeJson(const Json& j);
// Kept for callers of the older name; TypeNames (engine/core/TypeNames.h) is the one place.
inline std::string Demangle(const char* mangled) { return TypeNames::Demangle(mangled); }
// One JSON pointer token ("~" and "/" escaped).
std::string PointerToken(const std::string& key);

// Reads an object of numbers {"x":..,"y":..} into `out` (keys in `keys`), or an array of them.
void ReadFloats(const Json& j, LoadContext& ctx, const std::string& where, std::initializer_list<const char*> keys,
                std::initializer_list<float*> out, size_t required);
void ReadColor(Color& out, const Json& j, LoadContext& ctx, const std::string& where);
void ReadColor32(Color32& out, const Json& j, LoadContext& ctx, const std::string& where);
void ReadQuaternion(Quaternion& out, const Json& j, LoadContext& ctx, const std::string& where);
int64_t ReadInteger(const Json& j, LoadContext& ctx, const std::string& where, int64_t lo, uint64_t hi);
int ReadEnum(std::type_index type, const Json& j, LoadContext& ctx, const std::string& where);
Json WriteEnum(std::type_index type, int value);
const TypeInfo& RecordTypeFor(std::type_index type, LoadContext& ctx, const std::string& where);
void ReadRecordFields(const TypeInfo& type, void* instance, const Json& j, LoadContext& ctx, const std::string& where);
Json WriteRecordFields(const TypeInfo& type, const void* instance, LoadContext& ctx);
void ReadPersistentCalls(std::vector<PersistentCall>& calls, const Json& j, LoadContext& ctx, const std::string& where);
Json WritePersistentCalls(const std::vector<PersistentCall>& calls, LoadContext& ctx);
// The name of the declared component type `type`, or a readable C++ name.
std::string ComponentTypeName(std::type_index type);
// The first live component of `obj` that `accepts`.
Component* FindComponent(SceneObject& obj, const std::function<bool(Component*)>& accepts);

}  // namespace detail

// ---- scalars ---------------------------------------------------------------------------------

template <>
struct FieldCodec<bool, void> {
  static void Read(bool& out, const Json& j, LoadContext& ctx, const std::string& where) {
    if (!j.is_boolean()) ctx.Fail(where, "expected true or false, got " + detail::DescribeJson(j));
    out = j.get<bool>();
  }
  static Json Write(bool v, LoadContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static void Read(V& out, const Json& j, LoadContext& ctx, const std::string& where) {
    out = static_cast<V>(detail::ReadInteger(j, ctx, where, static_cast<int64_t>(std::numeric_limits<V>::min()),
                                             static_cast<uint64_t>(std::numeric_limits<V>::max())));
  }
  static Json Write(V v, LoadContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static void Read(V& out, const Json& j, LoadContext& ctx, const std::string& where) {
    if (!j.is_number()) ctx.Fail(where, "expected a number, got " + detail::DescribeJson(j));
    const double d = j.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<V>::max()))
      ctx.Fail(where, "number out of range: " + j.dump());
    out = static_cast<V>(d);
  }
  static Json Write(V v, LoadContext&) { return v; }
};

template <>
struct FieldCodec<std::string, void> {
  static void Read(std::string& out, const Json& j, LoadContext& ctx, const std::string& where) {
    if (!j.is_string()) ctx.Fail(where, "expected a string, got " + detail::DescribeJson(j));
    out = j.get<std::string>();
  }
  static Json Write(const std::string& v, LoadContext&) { return v; }
};

template <>
struct FieldCodec<Vector2, void> {
  static void Read(Vector2& out, const Json& j, LoadContext& ctx, const std::string& where) {
    Vector2 v;
    detail::ReadFloats(j, ctx, where, {"x", "y"}, {&v.x, &v.y}, 0);
    out = v;
  }
  static Json Write(Vector2 v, LoadContext&) { return {{"x", v.x}, {"y", v.y}}; }
};

template <>
struct FieldCodec<Vector3, void> {
  static void Read(Vector3& out, const Json& j, LoadContext& ctx, const std::string& where) {
    Vector3 v;
    detail::ReadFloats(j, ctx, where, {"x", "y", "z"}, {&v.x, &v.y, &v.z}, 0);
    out = v;
  }
  static Json Write(Vector3 v, LoadContext&) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
};

// {"x","y","z","w"} as a quaternion; {"x","y","z"} without "w" as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion, void> {
  static void Read(Quaternion& out, const Json& j, LoadContext& ctx, const std::string& where) {
    detail::ReadQuaternion(out, j, ctx, where);
  }
  static Json Write(Quaternion q, LoadContext&) { return {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }
};

// {"r","g","b","a"} (alpha 1 when left out) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color, void> {
  static void Read(Color& out, const Json& j, LoadContext& ctx, const std::string& where) {
    detail::ReadColor(out, j, ctx, where);
  }
  static Json Write(Color c, LoadContext&) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
};

// {"r","g","b","a"} in 0..255 (alpha 255 when left out) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color32, void> {
  static void Read(Color32& out, const Json& j, LoadContext& ctx, const std::string& where) {
    detail::ReadColor32(out, j, ctx, where);
  }
  static Json Write(Color32 c, LoadContext&) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
};

// Declared enums: a member name, names joined by '|' for flags, or a number.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
  static void Read(V& out, const Json& j, LoadContext& ctx, const std::string& where) {
    out = static_cast<V>(detail::ReadEnum(std::type_index(typeid(V)), j, ctx, where));
  }
  static Json Write(V v, LoadContext&) { return detail::WriteEnum(std::type_index(typeid(V)), static_cast<int>(v)); }
};

// ---- references ------------------------------------------------------------------------------

// Handle<SceneObject>, Handle<SomeComponent>, Handle<Component> or Handle<Object>. A reference
// to an object fills a component handle with the object's first component of that type; a
// reference to a component fills an object handle with its owner.
template <class T>
struct FieldCodec<Handle<T>, void> {
  static Object* Adapt(Object* o) {
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) {
      if (auto* so = dynamic_cast<SceneObject*>(o)) return so;
      if (auto* c = dynamic_cast<Component*>(o)) return &c->sceneObject();
      return nullptr;
    } else if constexpr (std::is_same_v<T, Object>) {
      return o;
    } else {
      static_assert(std::is_base_of_v<Component, T>, "Handle fields hold scene objects or components");
      if (auto* t = dynamic_cast<T*>(o)) return t;
      if (auto* so = dynamic_cast<SceneObject*>(o))
        return detail::FindComponent(*so, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
      return nullptr;
    }
  }
  static std::string Wanted() {
    if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Object>) return "scene object";
    else return "component " + detail::ComponentTypeName(std::type_index(typeid(T)));
  }
  static void Read(Handle<T>& out, const Json& j, LoadContext& ctx, const std::string& where) {
    Handle<T>* target = &out;
    ctx.ReadReference(j, where, Wanted(), &Adapt,
                      [target](Object* o) { *target = Handle<T>(o ? dynamic_cast<T*>(o) : nullptr); });
  }
  static Json Write(const Handle<T>& h, LoadContext& ctx) { return ctx.WriteReference(h.Get()); }
};

// std::shared_ptr<T>: an asset when T derives from Asset, otherwise a shared declared record
// (a settings asset by name, or written inline).
template <class T>
struct FieldCodec<std::shared_ptr<T>, void> {
  static void Read(std::shared_ptr<T>& out, const Json& j, LoadContext& ctx, const std::string& where) {
    if constexpr (std::is_base_of_v<Asset, T>) {
      std::shared_ptr<Asset> a = ctx.ReadAsset(std::type_index(typeid(T)), j, where);
      if (a && !std::dynamic_pointer_cast<T>(a)) ctx.Fail(where, "asset is not a " + TypeNames::Cpp(typeid(T)));
      out = std::dynamic_pointer_cast<T>(a);
    } else {
      const TypeInfo& rec = detail::RecordTypeFor(std::type_index(typeid(T)), ctx, where);
      out = std::static_pointer_cast<T>(ctx.ReadShared(rec, j, where));
    }
  }
  static Json Write(const std::shared_ptr<T>& p, LoadContext& ctx) {
    if constexpr (std::is_base_of_v<Asset, T>) {
      return ctx.WriteAsset(std::static_pointer_cast<Asset>(p));
    } else {
      const TypeInfo* rec = TypeRegistry::Get().Find(std::type_index(typeid(T)));
      if (!rec) return nullptr;
      return ctx.WriteShared(*rec, std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(p)));
    }
  }
};

// ---- containers, records, events -------------------------------------------------------------

template <class V, class A>
struct FieldCodec<std::vector<V, A>, void> {
  static void Read(std::vector<V, A>& out, const Json& j, LoadContext& ctx, const std::string& where) {
    if (!j.is_array()) ctx.Fail(where, "expected an array, got " + detail::DescribeJson(j));
    // Sized once before any element is read: references inside elements are assigned later
    // through pointers into this storage.
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if constexpr (std::is_same_v<V, bool>) {
        bool b = false;
        FieldCodec<bool>::Read(b, j[i], ctx, where + "/" + std::to_string(i));
        out[i] = b;
      } else {
        FieldCodec<V>::Read(out[i], j[i], ctx, where + "/" + std::to_string(i));
      }
    }
  }
  static Json Write(const std::vector<V, A>& v, LoadContext& ctx) {
    Json arr = Json::array();
    for (size_t i = 0; i < v.size(); ++i) {
      if constexpr (std::is_same_v<V, bool>) arr.push_back(static_cast<bool>(v[i]));
      else arr.push_back(FieldCodec<V>::Write(v[i], ctx));
    }
    return arr;
  }
};

// Names to values: {"name": value, ...}.
template <class V, class C, class A>
struct FieldCodec<std::map<std::string, V, C, A>, void> {
  static void Read(std::map<std::string, V, C, A>& out, const Json& j, LoadContext& ctx, const std::string& where) {
    if (!j.is_object()) ctx.Fail(where, "expected an object of names to values, got " + detail::DescribeJson(j));
    // Built in place: references inside values are assigned later through pointers into it.
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it)
      FieldCodec<V>::Read(out[it.key()], it.value(), ctx, where + "/" + detail::PointerToken(it.key()));
  }
  static Json Write(const std::map<std::string, V, C, A>& m, LoadContext& ctx) {
    Json obj = Json::object();
    for (const auto& [k, v] : m) obj[k] = FieldCodec<V>::Write(v, ctx);
    return obj;
  }
};

// Declared records (value holders): an object of fields by name.
template <class V>
struct FieldCodec<V, std::enable_if_t<detail::IsRecordValue<V>>> {
  static void Read(V& out, const Json& j, LoadContext& ctx, const std::string& where) {
    const TypeInfo& rec = detail::RecordTypeFor(std::type_index(typeid(V)), ctx, where);
    detail::ReadRecordFields(rec, &out, j, ctx, where);
  }
  static Json Write(const V& v, LoadContext& ctx) {
    const TypeInfo* rec = TypeRegistry::Get().Find(std::type_index(typeid(V)));
    if (!rec) return Json::object();
    return detail::WriteRecordFields(*rec, &v, ctx);
  }
};

// Scene-bound events: {"calls": [...]} (see SceneEvent.h). Code listeners are not part of it.
template <class... Args>
struct FieldCodec<SceneEventT<Args...>, void> {
  static void Read(SceneEventT<Args...>& ev, const Json& j, LoadContext& ctx, const std::string& where) {
    detail::ReadPersistentCalls(ev.persistentCalls(), j, ctx, where);
  }
  static Json Write(const SceneEventT<Args...>& ev, LoadContext& ctx) {
    return detail::WritePersistentCalls(ev.persistentCalls(), ctx);
  }
};

// ---- method arguments ------------------------------------------------------------------------

namespace detail {

template <class A>
constexpr MethodInfo::ArgKind ArgKindOf() {
  using K = MethodInfo::ArgKind;
  if constexpr (std::is_same_v<A, bool>) return K::Bool;
  else if constexpr (std::is_enum_v<A>) return K::Enum;
  else if constexpr (std::is_integral_v<A>) return K::Int;
  else if constexpr (std::is_floating_point_v<A>) return K::Float;
  else if constexpr (std::is_same_v<A, std::string>) return K::String;
  else if constexpr (std::is_pointer_v<A> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<A>>>)
    return K::ObjectRef;
  else {
    static_assert(!sizeof(A*), "scene-callable methods take int, float, string, bool, an enum or an object pointer");
    return K::None;
  }
}

template <class A>
A ConvertArgument(const CallArgument& arg) {
  if constexpr (std::is_same_v<A, bool>) {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    return false;
  } else if constexpr (std::is_enum_v<A>) {
    if (auto* e = std::get_if<EnumArg>(&arg)) return static_cast<A>(e->value);
    if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
    return A{};
  } else if constexpr (std::is_integral_v<A> || std::is_floating_point_v<A>) {
    if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
    if (auto* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
    if (auto* b = std::get_if<bool>(&arg)) return static_cast<A>(*b ? 1 : 0);
    if (auto* e = std::get_if<EnumArg>(&arg)) return static_cast<A>(e->value);
    return A{};
  } else if constexpr (std::is_same_v<A, std::string>) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    return {};
  } else {
    using P = std::remove_cv_t<std::remove_pointer_t<A>>;
    auto* h = std::get_if<Handle<Object>>(&arg);
    Object* o = h ? h->Get() : nullptr;
    if (!o) return nullptr;
    if constexpr (std::is_same_v<P, Object>) {
      return o;
    } else if constexpr (std::is_same_v<P, SceneObject>) {
      if (auto* so = dynamic_cast<SceneObject*>(o)) return so;
      if (auto* c = dynamic_cast<Component*>(o)) return &c->sceneObject();
      return nullptr;
    } else {
      if (auto* t = dynamic_cast<P*>(o)) return t;
      if (auto* so = dynamic_cast<SceneObject*>(o)) return so->GetComponent<P>();
      return nullptr;
    }
  }
}

template <class... A>
struct FirstArg {
  using type = void;
};
template <class A>
struct FirstArg<A> {
  using type = A;
};

template <class T, class R, class F, class... A>
MethodInfo MakeMethod(const std::string& name, F fn) {
  static_assert(sizeof...(A) <= 1, "scene-callable methods take at most one argument");
  MethodInfo m;
  m.name = name;
  if constexpr (sizeof...(A) == 0) {
    m.arg = MethodInfo::ArgKind::None;
    m.call = [fn](void* inst, const CallArgument&) { (static_cast<T*>(inst)->*fn)(); };
  } else {
    using Arg = std::remove_cvref_t<typename FirstArg<A...>::type>;
    m.arg = ArgKindOf<Arg>();
    if constexpr (std::is_enum_v<Arg>) m.enumTypeIndex = std::type_index(typeid(Arg));
    m.call = [fn](void* inst, const CallArgument& a) { (static_cast<T*>(inst)->*fn)(ConvertArgument<Arg>(a)); };
  }
  if constexpr (std::is_base_of_v<Object, T>) {
    m.callObject = [call = m.call](Object* o, const CallArgument& a) {
      if (T* t = dynamic_cast<T*>(o)) call(static_cast<void*>(t), a);
    };
  }
  return m;
}

}  // namespace detail

// ---- in-class declarations -------------------------------------------------------------------

namespace detail {

// "a, b_, Go" -> {"a", "b", "Go"}: the names of a member list as the scene sees them. One
// trailing underscore, the mark of a private member, is not part of the scene name.
std::vector<std::string> SceneNamesOf(const char* memberList);

}  // namespace detail

// ---- TypeBuilder and registration ------------------------------------------------------------

template <class T>
template <class V, class B>
TypeBuilder<T>& TypeBuilder<T>::Field(const std::string& name, V B::*member) {
  static_assert(std::is_base_of_v<B, T>, "the field belongs to another type");
  FieldInfo f;
  f.name = name;
  f.read = [member](void* inst, const Json& j, LoadContext& ctx, const std::string& where) {
    FieldCodec<V>::Read(static_cast<T*>(inst)->*member, j, ctx, where);
  };
  f.write = [member](const void* inst, LoadContext& ctx) -> Json {
    return FieldCodec<V>::Write(static_cast<const T*>(inst)->*member, ctx);
  };
  info_.fields.push_back(std::move(f));
  return *this;
}

template <class T>
template <class R, class B, class... A>
TypeBuilder<T>& TypeBuilder<T>::Method(const std::string& name, R (B::*fn)(A...)) {
  static_assert(std::is_base_of_v<B, T>, "the method belongs to another type");
  return AddMethod(name, fn);
}

template <class T>
template <class R, class B, class... A>
TypeBuilder<T>& TypeBuilder<T>::Method(const std::string& name, R (B::*fn)(A...) const) {
  static_assert(std::is_base_of_v<B, T>, "the method belongs to another type");
  return AddMethod(name, fn);
}

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::Inherits() {
  static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "Inherits names a base class");
  info_.baseType = std::type_index(typeid(Base));
  info_.base = nullptr;
  info_.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
  return *this;
}

template <class T>
template <class Sig, class B>
TypeBuilder<T>& TypeBuilder<T>::Method(const std::string& name, Sig B::*fn) {
  static_assert(std::is_function_v<Sig>, "Method<Signature> names a member function");
  static_assert(std::is_base_of_v<B, T>, "the method belongs to another type");
  return AddMethod(name, fn);
}

template <class T>
template <class R, class B, class... A>
TypeBuilder<T>& TypeBuilder<T>::AddMethod(const std::string& name, R (B::*fn)(A...)) {
  info_.methods.push_back(detail::MakeMethod<T, R, decltype(fn), A...>(name, fn));
  return *this;
}

template <class T>
template <class R, class B, class... A>
TypeBuilder<T>& TypeBuilder<T>::AddMethod(const std::string& name, R (B::*fn)(A...) const) {
  info_.methods.push_back(detail::MakeMethod<T, R, decltype(fn), A...>(name, fn));
  return *this;
}

template <class T>
template <class G, class B, class R, class B2, class A>
TypeBuilder<T>& TypeBuilder<T>::Property(const std::string& name, G (B::*get)() const, R (B2::*set)(A)) {
  using V = std::remove_cvref_t<G>;
  static_assert(std::is_same_v<V, std::remove_cvref_t<A>>, "the getter and the setter take one value type");
  static_assert(std::is_base_of_v<B, T> && std::is_base_of_v<B2, T>, "the property belongs to another type");
  // A reference is assigned once the whole scene exists, after the setter would have run.
  static_assert(!detail::IsHandle<V>::value && !detail::IsVector<V>::value && !detail::IsSceneEvent<V>::value &&
                    !detail::IsRecordValue<V> && detail::IsPlainOrAsset<V>::value,
                "a property holds a plain value or an asset, not a reference");
  FieldInfo f;
  f.name = name;
  f.read = [get, set](void* inst, const Json& j, LoadContext& ctx, const std::string& where) {
    T* self = static_cast<T*>(inst);
    V value = (self->*get)();
    FieldCodec<V>::Read(value, j, ctx, where);
    (self->*set)(std::move(value));
  };
  f.write = [get](const void* inst, LoadContext& ctx) -> Json {
    return FieldCodec<V>::Write((static_cast<const T*>(inst)->*get)(), ctx);
  };
  info_.fields.push_back(std::move(f));
  return *this;
}

template <class T>
template <class... P>
TypeBuilder<T>& TypeBuilder<T>::Members(const detail::MemberList<P...>& list) {
  const std::vector<std::string> names = detail::SceneNamesOf(list.names);
  if (names.size() != sizeof...(P)) throw std::logic_error(std::string("member list not understood: ") + list.names);
  size_t i = 0;
  std::apply(
      [&](auto... member) {
        auto add = [&](auto m) {
          if constexpr (std::is_member_function_pointer_v<decltype(m)>) AddMethod(names[i++], m);
          else Field(names[i++], m);
        };
        (add(member), ...);
      },
      list.members);
  return *this;
}

template <class E>
const EnumInfo& RegisterEnumType(const char* name, std::vector<std::pair<std::string, E>> members) {
  static_assert(std::is_enum_v<E>, "GLOSSMEND_ENUM declares an enum");
  EnumInfo info;
  info.name = name;
  for (auto& [n, v] : members) info.members.emplace_back(n, static_cast<int>(v));
  return TypeRegistry::Get().AddEnum(std::type_index(typeid(E)), std::move(info));
}

namespace detail {

// Registers a type declared in its class; a friend of that class, so its declaration stays
// private. The nearest declared ancestor's fields and methods are inherited.
template <class T>
struct Declarer {
  using Base = std::conditional_t<std::is_same_v<typename T::GlossmendBase, Object>, void, typename T::GlossmendBase>;

  static const TypeInfo& Register(const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
      info.isComponent = true;
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
      info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
      info.fromObject = [](Object* o) -> void* { return o ? static_cast<void*>(dynamic_cast<T*>(o)) : nullptr; };
    } else {
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
      if constexpr (std::is_base_of_v<Object, T> && std::is_polymorphic_v<T>)
        info.fromObject = [](Object* o) -> void* { return o ? static_cast<void*>(dynamic_cast<T*>(o)) : nullptr; };
    }
    TypeInfo& stored = TypeRegistry::Get().Add(std::move(info));
    TypeBuilder<T> builder(stored);
    if constexpr (!std::is_void_v<Base>) builder.template Inherits<Base>();
    T::template GlossmendDeclare<>(builder);
    return stored;
  }
};

}  // namespace detail
}  // namespace engine
