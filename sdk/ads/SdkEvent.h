#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace sdk::ads {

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
