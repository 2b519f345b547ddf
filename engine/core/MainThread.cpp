/*
 * Holds posted callbacks under a mutex until Drain takes them as one batch and runs them in
 * posting order. A callback that throws is reported to the engine, and the rest still run unless
 * that report throws too.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {

namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> callbacks;
};

Queue& State() { return RunState<Queue>(); }
}  // namespace

void MainThread::Post(std::function<void()> callback) {
  // Calling an empty function would throw in Drain, so it is never queued.
  if (!callback) return;
  Queue& q = State();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.callbacks.push_back(std::move(callback));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    Queue& q = State();
    std::lock_guard<std::mutex> lock(q.mutex);
    // The swap empties the queue under the lock and the callbacks run without it, so one of them
    // may call Post without deadlock.
    batch.swap(q.callbacks);
  }
  for (size_t i = 0; i < batch.size(); ++i) {
    try {
      batch[i]();
    } catch (...) {
      if (!Engine::Exists()) throw;
      try {
        Engine::Current().ReportFault("MainThread", std::current_exception());
      } catch (...) {
        // Rethrown for a test: keep the callbacks not yet run for the next frame.
        Queue& q = State();
        std::lock_guard<std::mutex> lock(q.mutex);
        // They go to the front, ahead of anything posted meanwhile: if the second of four throws,
        // the third and fourth run first next time.
        q.callbacks.insert(q.callbacks.begin(),
                           std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                           std::make_move_iterator(batch.end()));
        throw;
      }
    }
  }
}

size_t MainThread::Pending() {
  Queue& q = State();
  std::lock_guard<std::mutex> lock(q.mutex);
  return q.callbacks.size();
}

}  // namespace engine
