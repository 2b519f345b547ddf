#pragma once
// Per-run state: what the engine's static views (log, input, main-thread queue, random
// numbers, application) and the SDK stand-ins keep between calls. The running engine owns one
// of each kind, made on first use and destroyed after its modules, so that every run starts
// fresh, no two engines share any, and nothing is reset by hand.
//
//   struct Counts { int loads = 0; };        // in the .cpp of the view that keeps it
//   ++engine::RunState<Counts>().loads;      // this run's Counts
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class RunStates {
 public:
  RunStates() = default;
  ~RunStates() { Clear(); }
  RunStates(const RunStates&) = delete;
  RunStates& operator=(const RunStates&) = delete;

  // This run's S, value-initialised on first use.
  template <class S>
  S& Get() {
    const size_t slot = SlotOf<S>();
    if (!slots_[slot]) {
      std::shared_ptr<void> made = std::make_shared<S>();  // S's constructor may make others
      slots_[slot] = std::move(made);
      order_.push_back(slot);
    }
    return *static_cast<S*>(slots_[slot].get());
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
  // A table that never moves: a state made before a thread starts is read by it without a lock.
  std::array<std::shared_ptr<void>, kSlots> slots_;
  std::vector<size_t> order_;  // slots in the order they were made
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
