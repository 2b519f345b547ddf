#include "engine/core/RunState.h"

#include <atomic>
#include <stdexcept>

namespace engine {

size_t RunStates::NextSlot() {
  static std::atomic<size_t> next{0};
  const size_t slot = next++;
  if (slot >= kSlots) throw std::logic_error("more kinds of per-run state than RunStates holds");
  return slot;
}

void RunStates::Clear() {
  while (!order_.empty()) {
    const size_t slot = order_.back();
    order_.pop_back();
    std::shared_ptr<void> gone = std::move(slots_[slot]);
    gone.reset();
  }
}

}  // namespace engine
