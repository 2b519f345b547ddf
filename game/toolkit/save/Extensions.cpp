#include "game/toolkit/save/Extensions.h"

#include "engine/core/Routine.h"

namespace {
// Parameters by value: the coroutine frame keeps them while it waits.
engine::Routine DelayedCall(float delay, std::function<void()> action) {
  co_await engine::WaitSeconds(delay);
  if (action) action();
}
}  // namespace

void InvokeAfterDelay(engine::Component& component, float delay, std::function<void()> action) {
  component.StartRoutine(DelayedCall(delay, std::move(action)));
}
