#pragma once
// State of an SDK stand-in that lives as long as the running engine (one of its modules), so
// that each engine, as each app run, starts with a fresh SDK. Costs nothing per frame.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace sdk::ads {

template <class S>
class EngineState final : public engine::EngineModule {
 public:
  EngineState() { current_ = this; }
  ~EngineState() override {
    if (current_ == this) current_ = nullptr;
  }
  // The state of the running engine, or nullptr when none runs.
  static S* Get() { return current_ ? &current_->state_ : nullptr; }
  // From a static initialiser of the stand-in's source file.
  static bool Register(int order) {
    engine::RegisterEngineModule(order, [] { return std::make_unique<EngineState<S>>(); });
    return true;
  }

 private:
  static inline EngineState* current_ = nullptr;
  S state_;
};

// A list of subscribers of one SDK event. Subscribers are called in the order added.
template <class... A>
class SdkEvent {
 public:
  using Fn = std::function<void(A...)>;
  int Add(Fn fn) {
    subs_.push_back({++next_, std::move(fn)});
    return next_;
  }
  void Remove(int id) { std::erase_if(subs_, [id](const auto& s) { return s.first == id; }); }
  size_t Count() const { return subs_.size(); }
  void Raise(A... a) const {
    auto subs = subs_;  // a subscriber may unsubscribe
    for (auto& s : subs) s.second(a...);
  }

 private:
  std::vector<std::pair<int, Fn>> subs_;
  int next_ = 0;
};

}  // namespace sdk::ads
