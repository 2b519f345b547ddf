/*
 * Numbers each kind of state once per process, builds a run's instance under the lock, and
 * destroys instances in reverse order.
 */
#include "engine/core/RunState.h"

#include <stdexcept>

namespace engine {

size_t RunStates::NextSlot() {
  static std::atomic<size_t> next{0};
  const size_t slot = next++;
  if (slot >= kSlots) throw std::logic_error("more kinds of per-run state than RunStates holds");
  return slot;
}

void* RunStates::Make(size_t slot, std::shared_ptr<void> (*make)()) {
  std::lock_guard<std::recursive_mutex> lock(making_);
  if (void* s = slots_[slot].load(std::memory_order_acquire)) return s;  // another thread was first
  std::shared_ptr<void> made = make();
  void* s = made.get();
  // States that make() requested are already listed, so they outlive this one in Clear.
  owned_.emplace_back(slot, std::move(made));
  slots_[slot].store(s, std::memory_order_release);
  return s;
}

void RunStates::Clear() {
  std::lock_guard<std::recursive_mutex> lock(making_);
  while (!owned_.empty()) {
    auto [slot, gone] = std::move(owned_.back());
    owned_.pop_back();
    // Emptied before the destructor runs, so a lookup from there never gets the dying state.
    slots_[slot].store(nullptr, std::memory_order_release);
    gone.reset();
  }
}

}  // namespace engine
