#pragma once
// An ordered list of callbacks that any code may add to, remove from or clear: the one type
// behind every code-added listener list (SDK events, scene events' code listeners, observable
// values, the checkpoint lookups).
//
// Invoking calls the callbacks present when the call began, in the order they were added:
// callbacks added or removed by a callback take effect from the next invocation on, and a
// removed one lives until it returns. An empty callback is skipped. With a result type, the
// callback added last answers (R{} when there is none).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
 public:
  using Callback = std::function<R(Args...)>;
  using Id = uint64_t;  // never 0, so that 0 can mean "not added"

  Id Add(Callback cb) {
    const Id id = ++lastId_;
    items_.push_back({id, std::make_shared<Callback>(std::move(cb))});
    return id;
  }
  // False when no callback has this id (already removed, or never added).
  bool Remove(Id id) {
    for (auto it = items_.begin(); it != items_.end(); ++it)
      if (it->first == id) {
        items_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { items_.clear(); }
  bool HasListeners() const { return !items_.empty(); }
  size_t Count() const { return items_.size(); }

  R Invoke(Args... args) const {
    if constexpr (std::is_void_v<R>) {
      if (items_.empty()) return;
      const auto snapshot = items_;  // shared callbacks: cheap to copy
      for (const auto& item : snapshot)
        if (*item.second) (*item.second)(args...);
    } else {
      R result{};
      const auto snapshot = items_;
      for (const auto& item : snapshot)
        if (*item.second) result = (*item.second)(args...);
      return result;
    }
  }

 private:
  std::vector<std::pair<Id, std::shared_ptr<Callback>>> items_;
  Id lastId_ = 0;
};

}  // namespace engine
