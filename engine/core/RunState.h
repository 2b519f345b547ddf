#pragma once
// Per-run state: what the engine's static views (log, input, main-thread queue, random
// numbers, application) and the SDK stand-ins keep between calls. The running engine owns one
// of each kind, made on first use and destroyed after its modules, so that every run starts
// fresh, no two engines share any, and nothing is reset by hand.
//
//   struct Counts { int loads = 0; };        // in the .cpp of the view that keeps it
//   ++engine::RunState<Counts>().loads;      // this run's Counts
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

class RunStates {
 public:
  RunStates() = default;
  ~RunStates() { Clear(); }
  RunStates(const RunStates&) = delete;
  RunStates& operator=(const RunStates&) = delete;

  // This run's S, value-initialised on first use. Safe from any thread: the queue that SDK
  // threads post to is one of these.
  template <class S>
  S& Get() {
    const size_t slot = SlotOf<S>();
    if (void* s = slots_[slot].load(std::memory_order_acquire)) return *static_cast<S*>(s);
    return *static_cast<S*>(Make(slot, [] { return std::shared_ptr<void>(std::make_shared<S>()); }));
  }
  // Destroys every state, the newest first; one that a destructor makes meanwhile goes too.
  void Clear();

 private:
  static constexpr size_t kSlots = 64;
  static size_t NextSlot();  // one per kind of state in the program; throws past kSlots
  template <class S>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }
  void* Make(size_t slot, std::shared_ptr<void> (*make)());

  std::array<std::atomic<void*>, kSlots> slots_{};               // the states by kind, for lookups
  std::vector<std::pair<size_t, std::shared_ptr<void>>> owned_;  // the states, in the order made
  std::recursive_mutex making_;                                  // a state's constructor may make others
};

// The running engine's states; nullptr when no engine runs.
RunStates* CurrentRunStates();

// The running engine's S. Code that runs outside any run (the app before its engine starts,
// tests of a lone preference store) shares one S of its own.
template <class S>
S& RunState() {
  if (RunStates* r = CurrentRunStates()) return r->Get<S>();
  static S outside;
  return outside;
}

// The running engine's S, or nullptr when none runs: for state that means nothing outside a run.
template <class S>
S* FindRunState() {
  RunStates* r = CurrentRunStates();
  return r ? &r->Get<S>() : nullptr;
}

}  // namespace engine
