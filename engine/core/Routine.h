#pragma once
// Waiting routines: C++20 coroutines owned by a component.
//
//   Routine Blink(Component& self) {
//     co_await WaitSeconds(0.5);       // game time
//     co_await WaitRealSeconds(1);     // real time, runs at time scale 0
//     co_await NextFrame();            // one frame
//     co_await WaitUntil([&] { return ready; });
//     co_await WaitEndOfFrame();       // after rendering, this frame
//     co_await OtherRoutine();         // nested: runs it to its end
//   }
//   StartRoutine(Blink(*this));        // Component method (RoutineRunner below)
//
// A routine runs synchronously up to its first wait. Every wait resumes at the earliest on the
// next frame (a wait of 0 too), on the first frame at which the wait is over. A routine ends
// when its owner's scene object is deactivated or destroyed, not when the owner is only
// disabled. Stopping a routine that has ended is a no-op. A fault inside a routine is logged
// with the owner's type name and ends that routine only.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, Child };

namespace detail {
struct RoutineWait;
// Frame count, phase and clocks as the scheduler last saw them; waits read them when they start.
struct SchedulerClock {
  int64_t frame = 0;
  bool inEndPhase = false;
  double gameTime = 0;
  double realTime = 0;
  // Routines that began an end-of-frame wait, so that the end-of-frame phase visits only them
  // (an entry may be stale: the phase checks each record's wait again).
  std::vector<RoutineWait*> endOfFrame;
};
// The part of a started routine's record that its waits write, and that the scheduler reads
// for every routine each frame: kept together at the start of the record, and here so that
// waits inline.
struct RoutineWait {
  std::coroutine_handle<> current;  // innermost frame of the routine's stack: the one to resume
  SchedulerClock* clock = nullptr;
  int64_t waitFrame = 0;  // frame in which the wait began; no resume in that frame
  double until = 0;       // GameSeconds / RealSeconds: the clock value to reach
  WaitKind wait = WaitKind::None;
  bool waitInEndPhase = false;
  bool conditionValue = true;  // Until: resume when the condition returns this
  bool running = false;        // inside resume: stopping only marks, the frame goes after
  bool stopped = false;
  bool done = false;
  std::function<bool()> condition;  // Until / While
};
[[noreturn]] void WaitOutsideRoutine();
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineWait* record = nullptr;  // the root routine's record, shared by the stack
    std::coroutine_handle<> continuation;   // parent routine awaiting this one
    std::exception_ptr fault;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { fault = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // Awaiting a routine from another routine runs it as a nested routine.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume();

  std::coroutine_handle<promise_type> handle() const { return handle_; }
  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// Identifies a started routine; empty when the routine has ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool Running() const;
  explicit operator bool() const { return Running(); }
  uint64_t Id() const { return id_; }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

// The awaitables. Each is valid only inside a routine started through a component.
namespace detail {
inline RoutineWait& BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind) {
  RoutineWait* w = h.promise().record;
  if (!w) WaitOutsideRoutine();
  w->current = h;
  w->wait = kind;
  w->waitFrame = w->clock->frame;
  w->waitInEndPhase = w->clock->inEndPhase;
  return *w;
}
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(h, WaitKind::NextFrame);
  }
  void await_resume() const noexcept {}
};
struct WaitSeconds {  // game time: stands still while the time scale is 0
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    auto& w = detail::BeginWait(h, WaitKind::GameSeconds);
    w.until = w.clock->gameTime + seconds;
  }
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  double seconds;
  explicit WaitRealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    auto& w = detail::BeginWait(h, WaitKind::RealSeconds);
    w.until = w.clock->realTime + seconds;
  }
  void await_resume() const noexcept {}
};
// Game time reaching an absolute value (delayed calls keep their schedule without drift).
struct WaitUntilGameTime {
  double time;
  explicit WaitUntilGameTime(double t) : time(t) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(h, WaitKind::GameSeconds).until = time;
  }
  void await_resume() const noexcept {}
};
// The condition is tested once per frame, in the routine phase, from the next frame on.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto& w = detail::BeginWait(h, WaitKind::Until);
    w.condition = std::move(condition);
    w.conditionValue = true;
  }
  void await_resume() const noexcept {}
};
struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto& w = detail::BeginWait(h, WaitKind::Until);
    w.condition = std::move(condition);
    w.conditionValue = false;
  }
  void await_resume() const noexcept {}
};
// Resumes after rendering: in this frame's end-of-frame phase, or the next one when the wait
// starts inside that phase.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    auto& w = detail::BeginWait(h, WaitKind::EndOfFrame);
    w.clock->endOfFrame.push_back(&w);
  }
  void await_resume() const noexcept {}
};

// Runs routines and delayed calls for every component. One per Engine.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  // Starts `routine` owned by `owner`, synchronously up to its first wait. Starting on a
  // component whose object is inactive logs an error and starts nothing (empty handle).
  // `delayedCall` marks the routines behind Invoke: StopAll leaves them, CancelInvoke ends them.
  RoutineHandle Start(Component& owner, Routine routine, bool delayedCall = false);
  void Stop(RoutineHandle h);
  void StopAll(Component& owner);  // routines only, not delayed calls
  // Ends the routines of every component of the object (deactivation, destruction).
  void StopAllOfObject(const class SceneObject& obj);
  void StopAllOfComponent(const Component& c);  // routines and delayed calls (destruction)
  bool Running(RoutineHandle h) const;
  size_t Count() const;

  // Frame phases. BeginFrame gives the clocks that waits started during the frame count from.
  void BeginFrame(int64_t frame, double gameTime, double realTime);
  void ResumeWaiting(double gameTime, double realTime);
  void ResumeEndOfFrame();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
