#pragma once
// An ordered list of callbacks that any code may add to, remove from or clear. Invoking calls
// the callbacks present when the call began, in the order they were added: callbacks added or
// removed by a callback take effect from the next invocation on.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = uint64_t;

  Id Add(Callback cb) {
    Id id = ++lastId_;
    items_.push_back({id, std::make_shared<Callback>(std::move(cb))});
    return id;
  }
  CallbackList& operator+=(Callback cb) {
    Add(std::move(cb));
    return *this;
  }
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

  void Invoke(Args... args) const {
    if (items_.empty()) return;
    auto snapshot = items_;  // shared callbacks: cheap, and a removed one lives until it returns
    for (auto& [id, cb] : snapshot)
      if (*cb) (*cb)(args...);
  }

 private:
  std::vector<std::pair<Id, std::shared_ptr<Callback>>> items_;
  Id lastId_ = 0;
};
