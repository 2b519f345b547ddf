/*
 * Reads, writes and runs the calls stored in a scene event. ReadPersistentCalls checks each JSON
 * entry, chooses the method it binds, reads a fixed argument and leaves object references for the
 * LoadContext to deliver, perhaps after the function has returned. WritePersistentCalls turns the
 * same records back into JSON. InvokePersistentCall runs one record later, with either its stored
 * argument or the event's own. A null method in a record marks one of two generic calls, which are
 * told apart by name.
 */
#include "engine/scene/SceneEvent.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// Of methods declared under one name, the one that takes an argument when the call gives one,
// else the one that takes none; the first of that name when none fits.
const MethodInfo* FindOverload(const TypeInfo& type, const std::string& name, bool withArgument) {
  // Walks from the type towards its bases, so a fitting overload in a derived type wins over one
  // in a base.
  for (const TypeInfo* t = &type; t; t = t->Base())
    for (const auto& m : t->methods)
      if (m.name == name && (m.arg != MethodInfo::ArgKind::None) == withArgument) return &m;
  // The fallback may not fit the call. If only a Show without an argument exists and the entry
  // gives "arg": 3, that Show is returned, and ReadPersistentCalls can report that it takes no
  // argument instead of calling it unknown.
  return type.FindMethod(name);
}

// These two names have no MethodInfo behind them: the reader leaves the call's method null, and
// InvokePersistentCall recognises them by comparing methodName.
const char* const kSetActive = "SetActive";
const char* const kEnabled = "enabled";

std::string Token(size_t i) { return fmt::format("/{}", i); }

// The fixed argument of `kind`, as written in a scene file.
void ReadFixedArgument(PersistentCall& call, MethodInfo::ArgKind kind, const EnumInfo* enumInfo, const Json& arg,
                       LoadContext& ctx, const std::string& where, std::vector<PersistentCall>* calls, size_t index) {
  using K = MethodInfo::ArgKind;
  switch (kind) {
    // The caller handles both kinds before it gets here. Either way the argument would stay
    // monostate.
    case K::None:
    case K::Dynamic: break;
    case K::Int: {
      int v = 0;
      FieldCodec<int>::Read(v, arg, ctx, where);
      call.argument = v;
      break;
    }
    case K::Float: {
      float v = 0;
      FieldCodec<float>::Read(v, arg, ctx, where);
      call.argument = v;
      break;
    }
    case K::String: {
      std::string v;
      FieldCodec<std::string>::Read(v, arg, ctx, where);
      call.argument = v;
      break;
    }
    case K::Bool: {
      bool v = false;
      FieldCodec<bool>::Read(v, arg, ctx, where);
      call.argument = v;
      break;
    }
    case K::Enum: {
      EnumArg e;
      // With the enum's declaration, Parse decides which JSON values are members. Without it only
      // an integer can be read, and enumType stays empty.
      if (enumInfo) {
        e.enumType = enumInfo->name;
        if (!enumInfo->Parse(arg, e.value)) {
          if (arg.is_string()) ctx.Fail(where, "unknown member " + arg.dump() + " of enum " + enumInfo->name);
          ctx.Fail(where, "expected a member of enum " + enumInfo->name + ", got " + detail::DescribeJson(arg));
        }
      } else {
        FieldCodec<int>::Read(e.value, arg, ctx, where);
      }
      call.argument = e;
      break;
    }
    case K::ObjectRef: {
      // The empty handle fixes the variant's type at once, and the callback fills in the object
      // when the reference resolves. It finds the call by vector and index because it may run long
      // after this function has returned.
      call.argument = Handle<Object>();
      ctx.ReadReference(
          arg, where, "scene object", [](Object* o) { return o; },
          [calls, index](Object* o) { (*calls)[index].argument = Handle<Object>(o); });
      break;
    }
  }
}

}  // namespace

namespace detail {

// Accepts {"calls": [...]}, a bare array or null. Null and an object without "calls" both empty
// the list. The callbacks handed to the context keep the address of `calls`, so the vector must
// stay where it is, with its entries in place, until the references are resolved.
void ReadPersistentCalls(std::vector<PersistentCall>& calls, const Json& j, LoadContext& ctx,
                         const std::string& where) {
  const Json* list = &j;
  std::string listWhere = where;
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "calls") ctx.Fail(where + "/" + PointerToken(it.key()), "unknown key \"" + it.key() + "\"");
    if (!j.contains("calls")) {
      calls.clear();
      return;
    }
    list = &j["calls"];
    listWhere = where + "/calls";
  } else if (j.is_null()) {
    calls.clear();
    return;
  }
  if (!list->is_array()) ctx.Fail(listWhere, "expected a list of calls, got " + DescribeJson(*list));

  // Cleared before the resize so that every entry starts from defaults and keeps nothing of an
  // earlier call at the same index.
  calls.clear();
  calls.resize(list->size());  // sized first: references are assigned later by index
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& c = (*list)[i];
    const std::string w = listWhere + Token(i);
    if (!c.is_object()) ctx.Fail(w, "expected a call object, got " + DescribeJson(c));
    for (auto it = c.begin(); it != c.end(); ++it) {
      const std::string& k = it.key();
      if (k != "target" && k != "component" && k != "method" && k != "arg" && k != "dynamic")
        ctx.Fail(w + "/" + PointerToken(k), "unknown key \"" + k + "\"");
    }
    if (!c.contains("target")) ctx.Fail(w, "a call needs a \"target\"");
    if (!c.contains("method") || !c["method"].is_string()) ctx.Fail(w + "/method", "a call needs a method name");

    PersistentCall& call = calls[i];
    call.methodName = c["method"].get<std::string>();
    const TypeInfo* type = nullptr;
    // Bool is the kind of the generic calls, which have no MethodInfo to ask. A declared method
    // replaces it below.
    MethodInfo::ArgKind kind = MethodInfo::ArgKind::Bool;
    const EnumInfo* enumInfo = nullptr;
    if (c.contains("component")) {
      const Json& cn = c["component"];
      if (!cn.is_string()) ctx.Fail(w + "/component", "expected a type name, got " + DescribeJson(cn));
      type = TypeRegistry::Get().Find(cn.get<std::string>());
      if (!type || !type->isComponent) ctx.Fail(w + "/component", "unknown type \"" + cn.get<std::string>() + "\"");
      // "enabled" with a component is always the generic call, so a declared method of that name
      // is not looked up.
      if (call.methodName != kEnabled) {
        // A call that gives an argument (fixed or the event's) binds the overload taking one.
        const bool withArgument = (c.contains("arg") && !c["arg"].is_null()) ||
                                  (c.contains("dynamic") && c["dynamic"].is_boolean() && c["dynamic"].get<bool>());
        // An "arg" of null counts as no argument, so {"method": "Show", "arg": null} looks for the
        // Show that takes none. A "dynamic" that is not a boolean counts as false here and goes to
        // the codec below.
        call.method = FindOverload(*type, call.methodName, withArgument);
        if (!call.method) ctx.Fail(w + "/method", "unknown method \"" + call.methodName + "\" of " + type->name);
        kind = call.method->arg;
        enumInfo = call.method->Enum();
      }
    } else if (call.methodName != kSetActive) {
      ctx.Fail(w + "/method", "unknown method \"" + call.methodName + "\" of a scene object (name a \"component\")");
    }

    bool dynamic = false;
    if (c.contains("dynamic")) FieldCodec<bool>::Read(dynamic, c["dynamic"], ctx, w + "/dynamic");
    call.dynamic = dynamic;
    if (dynamic) {
      if (kind == MethodInfo::ArgKind::None)
        ctx.Fail(w + "/dynamic", "method \"" + call.methodName + "\" takes no argument");
      // Unlike the branch for methods without an argument, this one refuses even "arg": null.
      if (c.contains("arg")) ctx.Fail(w + "/arg", "a call passes either a fixed or the event's argument");
    } else if (kind == MethodInfo::ArgKind::None) {
      if (c.contains("arg") && !c["arg"].is_null())
        ctx.Fail(w + "/arg", "method \"" + call.methodName + "\" takes no argument");
    } else if (kind == MethodInfo::ArgKind::Dynamic) {
      ctx.Fail(w, "method \"" + call.methodName + "\" takes only the event's argument (\"dynamic\": true)");
    } else {
      // This test must come before c["arg"], because operator[] on a const Json requires the key
      // to exist.
      if (!c.contains("arg")) ctx.Fail(w, "method \"" + call.methodName + "\" needs an \"arg\"");
      ReadFixedArgument(call, kind, enumInfo, c["arg"], ctx, w + "/arg", &calls, i);
    }

    std::string wanted = type ? "component " + type->name : "scene object";
    // Fits the referenced object to the call. Without a type, a component stands for the scene
    // object that owns it. With a type, a component must be an instance of it, and a scene object
    // is searched for one that is. Null means that nothing fits.
    ReferenceAdapter adapt = [type](Object* o) -> Object* {
      if (!o) return nullptr;
      if (!type) {
        if (auto* so = dynamic_cast<SceneObject*>(o)) return so;
        if (auto* comp = dynamic_cast<Component*>(o)) return &comp->sceneObject();
        return nullptr;
      }
      if (auto* comp = dynamic_cast<Component*>(o)) return type->isInstance(*comp) ? comp : nullptr;
      if (auto* so = dynamic_cast<SceneObject*>(o))
        return FindComponent(*so, [type](Component* comp) { return type->isInstance(*comp); });
      return nullptr;
    };
    std::vector<PersistentCall>* all = &calls;
    ctx.ReadReference(c["target"], w + "/target", wanted, adapt,
                      [all, i](Object* o) { (*all)[i].target = Handle<Object>(o); });
  }
}

// Writes the object form with "calls", one of the forms ReadPersistentCalls accepts, even for an
// empty list.
Json WritePersistentCalls(const std::vector<PersistentCall>& calls, LoadContext& ctx) {
  Json list = Json::array();
  for (const PersistentCall& call : calls) {
    Json c = Json::object();
    Object* target = call.target.Get();
    c["target"] = ctx.WriteReference(target);
    if (auto* comp = dynamic_cast<Component*>(target)) {
      if (const TypeInfo* t = TypeRegistry::Get().TypeOf(*comp)) c["component"] = t->name;
    }
    c["method"] = call.methodName;
    if (call.dynamic) {
      c["dynamic"] = true;
    } else {
      std::visit(
          [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            // Nothing is written for monostate, so a call without an argument has no "arg" key.
            if constexpr (std::is_same_v<A, std::monostate>) {
            } else if constexpr (std::is_same_v<A, EnumArg>) {
              // The name is preferred, but a value whose NameOf is just its digits is written as a
              // number: 7 with the name "7" becomes 7, not the string "7".
              const EnumInfo* e = TypeRegistry::Get().FindEnum(a.enumType);
              if (e && e->NameOf(a.value) != std::to_string(a.value)) c["arg"] = e->NameOf(a.value);
              else c["arg"] = a.value;
            } else if constexpr (std::is_same_v<A, Handle<Object>>) {
              c["arg"] = ctx.WriteReference(a.Get());
            } else {
              c["arg"] = a;
            }
          },
          call.argument);
    }
    list.push_back(std::move(c));
  }
  return {{"calls", list}};
}

}  // namespace detail

void InvokePersistentCall(const PersistentCall& call, const CallArgument& dynamicArg) {
  Object* target = call.target.Get();
  // A target being destroyed still has an object behind its handle, so it needs its own test to be
  // skipped.
  if (!target || target->IsDestroying()) return;
  const CallArgument& arg = call.dynamic ? dynamicArg : call.argument;
  auto* component = dynamic_cast<Component*>(target);

  // The call is wrapped instead of made here so that both guards below can run it. The lambdas
  // capture locals by reference, so `run` must not be kept after this function returns.
  std::function<void()> run;
  if (call.method) {
    if (!call.method->callObject) return;
    run = [&] { call.method->callObject(target, arg); };
  } else if (call.methodName == kSetActive) {
    auto* so = dynamic_cast<SceneObject*>(target);
    if (!so) return;
    so->SetActive(detail::ConvertArgument<bool>(arg));
    return;  // hooks run by SetActive are guarded by the engine itself
  } else if (call.methodName == kEnabled) {
    if (!component) return;
    run = [&] { component->SetEnabled(detail::ConvertArgument<bool>(arg)); };
  } else {
    return;
  }

  // A component's call goes through the engine's hook guard. Without a component or a running
  // engine, the catch below logs a std::exception, so the event's remaining calls still run.
  if (component && Engine::Exists()) {
    Engine::Current().CallHook(*component, call.methodName.c_str(), run);
    return;
  }
  try {
    run();
  } catch (const std::exception& e) {
    Log::Fault(call.methodName + ": " + e.what());
  }
}

}  // namespace engine
