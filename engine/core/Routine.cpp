#include "engine/core/Routine.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace detail {

// Aligned so that the fields every frame reads (RoutineWait, first) share one cache line.
struct alignas(64) RoutineRecord : RoutineWait {
  uint64_t id = 0;
  Component* owner = nullptr;  // valid while the record runs: owners stop theirs first
  const SceneObject* ownerObject = nullptr;
  const char* ownerType = "Component";  // kept for fault lines after the owner is gone
  std::coroutine_handle<Routine::promise_type> root;
  bool delayedCall = false;
  bool Live() const { return !stopped && !done; }
};

[[noreturn]] void WaitOutsideRoutine() { throw std::logic_error("a wait was awaited outside a started routine"); }

}  // namespace detail

using detail::RoutineRecord;

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.record) p.record->current = p.continuation;
    return p.continuation;
  }
  if (p.record) static_cast<RoutineRecord*>(p.record)->done = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  promise_type& child = handle_.promise();
  child.record = parent.promise().record;
  child.continuation = parent;
  if (child.record) child.record->current = handle_;
  return handle_;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().fault) std::rethrow_exception(handle_.promise().fault);
}

bool RoutineHandle::Running() const {
  return id_ != 0 && Engine::Exists() && Engine::Current().routines().Running(*this);
}

struct RoutineScheduler::Impl {
  detail::SchedulerClock clock;
  std::vector<RoutineRecord*> active;  // start order; finished ones stay until compaction
  std::vector<RoutineRecord*> spare;
  // Records come from chunks, side by side in start order: the per-frame pass walks them in
  // that order, and the coroutine frames, allocated apart from them, lie side by side too.
  std::vector<std::unique_ptr<RoutineRecord[]>> chunks;
  size_t usedInChunk = 0;
  static constexpr size_t kChunk = 256;
  std::unordered_map<uint64_t, RoutineRecord*> byId;
  // Ids are unique in the process, so that a handle kept from another engine (tests make many)
  // never names a routine of this one.
  static inline uint64_t nextId = 0;
  size_t live = 0;
  int iterating = 0;
  bool needsCompaction = false;

  ~Impl() {
    for (RoutineRecord* r : active)
      if (r->root) std::exchange(r->root, {}).destroy();
  }

  RoutineRecord* Allocate() {
    RoutineRecord* r;
    if (!spare.empty()) {
      r = spare.back();
      spare.pop_back();
      *r = RoutineRecord{};
    } else {
      if (chunks.empty() || usedInChunk == kChunk) {
        chunks.push_back(std::make_unique<RoutineRecord[]>(kChunk));
        usedInChunk = 0;
      }
      r = &chunks.back()[usedInChunk++];
    }
    r->clock = &clock;
    r->id = ++nextId;
    return r;
  }

  // Ends the record: frees its coroutine frames unless they are executing right now.
  void End(RoutineRecord* r) {
    if (r->Live()) --live;
    r->stopped = true;
    needsCompaction = true;
    if (!r->running && r->root) {
      auto root = std::exchange(r->root, {});
      r->condition = nullptr;
      root.destroy();  // locals' destructors may start or stop other routines
    }
  }

  void Report(RoutineRecord* r, std::exception_ptr fault) {
    if (Engine::Exists()) Engine::Current().ReportFault(r->ownerType, fault);
    else std::rethrow_exception(fault);
  }

  void Resume(RoutineRecord* r) {
    r->running = true;
    r->current.resume();
    r->running = false;
    if (r->done) {
      std::exception_ptr fault = r->root.promise().fault;
      if (!r->stopped) --live;  // a routine that stopped itself was counted out already
      r->done = false;
      r->stopped = true;
      needsCompaction = true;
      auto root = std::exchange(r->root, {});
      r->condition = nullptr;
      root.destroy();
      if (fault) Report(r, fault);
    } else if (r->stopped && r->root) {
      auto root = std::exchange(r->root, {});
      r->condition = nullptr;
      root.destroy();
    }
  }

  void Compact() {
    if (iterating || !needsCompaction) return;
    needsCompaction = false;
    size_t w = 0;
    for (RoutineRecord* r : active) {
      if (r->Live() || r->root) {
        active[w++] = r;
      } else {
        byId.erase(r->id);
        spare.push_back(r);
      }
    }
    active.resize(w);
  }

  template <class Pred>
  void EndWhere(Pred pred) {
    for (RoutineRecord* r : active)
      if (r->Live() && pred(*r)) End(r);
    Compact();
  }
};

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) {}
RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, bool delayedCall) {
  if (!routine.handle()) return {};
  if (owner.IsDestroying() || owner.sceneObject().IsDestroying()) return {};
  if (!owner.sceneObject().activeInHierarchy()) {
    Log::Error("{}: routine not started: '{}' is inactive", owner.TypeName(), owner.sceneObject().GetName());
    return {};
  }
  RoutineRecord* r = impl_->Allocate();
  r->owner = &owner;
  r->ownerObject = &owner.sceneObject();
  r->ownerType = owner.TypeName();
  r->delayedCall = delayedCall;
  r->root = routine.Release();
  r->root.promise().record = r;
  r->current = r->root;
  impl_->active.push_back(r);
  impl_->byId.emplace(r->id, r);
  ++impl_->live;
  RoutineHandle h(r->id);
  ++impl_->iterating;  // the record must not be recycled while its first run is on the stack
  try {
    impl_->Resume(r);
  } catch (...) {
    --impl_->iterating;
    impl_->Compact();
    throw;
  }
  --impl_->iterating;
  impl_->Compact();
  return h;
}

void RoutineScheduler::Stop(RoutineHandle h) {
  auto it = impl_->byId.find(h.Id());
  if (it == impl_->byId.end() || !it->second->Live()) return;
  impl_->End(it->second);
  impl_->Compact();
}

void RoutineScheduler::StopAll(Component& owner) {
  impl_->EndWhere([&](const RoutineRecord& r) { return r.owner == &owner && !r.delayedCall; });
}

void RoutineScheduler::StopAllOfObject(const SceneObject& obj) {
  if (impl_->live == 0) return;
  impl_->EndWhere([&](const RoutineRecord& r) { return r.ownerObject == &obj; });
}

void RoutineScheduler::StopAllOfComponent(const Component& c) {
  if (impl_->live == 0) return;
  impl_->EndWhere([&](const RoutineRecord& r) { return r.owner == &c; });
}

bool RoutineScheduler::Running(RoutineHandle h) const {
  auto it = impl_->byId.find(h.Id());
  return it != impl_->byId.end() && it->second->Live();
}

size_t RoutineScheduler::Count() const { return impl_->live; }

void RoutineScheduler::BeginFrame(int64_t frame, double gameTime, double realTime) {
  impl_->clock.frame = frame;
  impl_->clock.gameTime = gameTime;
  impl_->clock.realTime = realTime;
  impl_->clock.inEndPhase = false;
}

namespace {
constexpr double kTimeSlack = Time::deadlineSlack;
}

void RoutineScheduler::ResumeWaiting(double gameTime, double realTime) {
  Impl& s = *impl_;
  s.clock.gameTime = gameTime;
  s.clock.realTime = realTime;
  const int64_t frame = s.clock.frame;
  ++s.iterating;
  struct Guard {
    Impl& s;
    ~Guard() {
      --s.iterating;
      s.Compact();
    }
  } guard{s};
  const size_t n = s.active.size();  // routines started now wait at least until the next frame
  for (size_t i = 0; i < n; ++i) {
    RoutineRecord* r = s.active[i];
    if (!r->Live() || r->waitFrame >= frame) continue;
    bool ready;
    switch (r->wait) {
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::GameSeconds: ready = gameTime + kTimeSlack >= r->until; break;
      case WaitKind::RealSeconds: ready = realTime + kTimeSlack >= r->until; break;
      case WaitKind::Until: try { ready = static_cast<bool>(r->condition()) == r->conditionValue;
        } catch (...) {
          s.End(r);
          s.Report(r, std::current_exception());
          continue;
        }
        if (!r->Live()) continue;  // the condition stopped its own routine
        break;
      default: ready = false; break;
    }
    if (ready) s.Resume(r);
  }
}

void RoutineScheduler::ResumeEndOfFrame() {
  Impl& s = *impl_;
  const int64_t frame = s.clock.frame;
  s.clock.inEndPhase = true;
  ++s.iterating;  // records stay where they are (no recycling) while the phase runs
  struct Guard {
    Impl& s;
    ~Guard() {
      --s.iterating;
      s.clock.inEndPhase = false;
      s.Compact();
    }
  } guard{s};
  std::vector<detail::RoutineWait*> waiting;
  waiting.swap(s.clock.endOfFrame);  // waits begun during this phase go to the next frame's list
  for (size_t i = 0; i < waiting.size(); ++i) {
    auto* r = static_cast<RoutineRecord*>(waiting[i]);
    if (!r->Live() || r->wait != WaitKind::EndOfFrame || r->running) continue;
    if (r->waitFrame == frame && r->waitInEndPhase) continue;
    try {
      s.Resume(r);
    } catch (...) {
      // Rethrown for a test: the routines not reached yet wait for the next end of frame.
      for (size_t j = i + 1; j < waiting.size(); ++j) s.clock.endOfFrame.push_back(waiting[j]);
      throw;
    }
  }
}

}  // namespace engine
