#pragma once
// Scene-bound events: editor-wired calls with a fixed argument (or the event's own argument),
// plus listeners added by code. RemoveAllListeners removes only the code-added ones.
// Besides declared methods, a call can target the generic "SetActive" (bool) of a scene object
// and "enabled" (bool) of a component.
//
// Scene JSON: {"calls": [{"target": {"ref": "Panel"}, "component": "DoFade", "method": "Show"},
//                        {"target": {"ref": "Tool"}, "method": "SetActive", "arg": false}]}
// A call without "component" targets the scene object itself.
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

struct MethodInfo;  // a declared scene-callable method (TypeRegistry.h)

// The fixed argument of a scene-bound call.
struct EnumArg {
  std::string enumType;
  int value = 0;
};
using CallArgument = std::variant<std::monostate, int, float, std::string, bool, EnumArg, Handle<Object>>;

struct PersistentCall {
  Handle<Object> target;               // a scene object or a component
  const MethodInfo* method = nullptr;  // nullptr for the generic SetActive / enabled calls
  std::string methodName;
  CallArgument argument;  // fixed argument; monostate for none or dynamic
  bool dynamic = false;   // pass the event's own argument
};

// Invokes persistent calls in order, then code listeners in the order added. A call whose
// target is gone is skipped. A fault in one call is logged and the rest still run.
void InvokePersistentCall(const PersistentCall& call, const CallArgument& dynamicArg);

template <class... Args>
class SceneEventT {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = typename Event<void(Args...)>::Id;
  ListenerId AddListener(Listener l) { return listeners_.Add(std::move(l)); }
  void RemoveListener(ListenerId id) { listeners_.Remove(id); }
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t ListenerCount() const { return listeners_.Count(); }
  size_t PersistentCallCount() const { return calls_.size(); }
  std::vector<PersistentCall>& persistentCalls() { return calls_; }
  const std::vector<PersistentCall>& persistentCalls() const { return calls_; }

  void Invoke(Args... args) const {
    CallArgument dyn = ToArgument(args...);
    auto calls = calls_;  // a call may rewire the event
    for (const auto& c : calls) InvokePersistentCall(c, dyn);
    listeners_.Invoke(args...);
  }

 private:
  static CallArgument ToArgument() { return {}; }
  template <class A>
  static CallArgument ToArgument(const A& a) {
    if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, std::string>) return a;
    else if constexpr (std::is_enum_v<A>) return EnumArg{{}, static_cast<int>(a)};
    else if constexpr (std::is_integral_v<A>) return static_cast<int>(a);
    else if constexpr (std::is_floating_point_v<A>) return static_cast<float>(a);
    else if constexpr (std::is_pointer_v<A> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<A>>>)
      return Handle<Object>(const_cast<std::remove_cv_t<std::remove_pointer_t<A>>*>(a));
    else return {};
  }
  template <class A, class B, class... Rest>
  static CallArgument ToArgument(const A& a, const B&, const Rest&...) {
    return ToArgument(a);  // a scene call takes one argument: the first
  }
  std::vector<PersistentCall> calls_;
  Event<void(Args...)> listeners_;
};

using SceneEvent = SceneEventT<>;

}  // namespace engine
