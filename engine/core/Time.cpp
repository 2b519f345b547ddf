/*
 * Gives game code the running engine's clock values and lets it set the time scale and frame cap.
 * Each reader fetches the engine's TimeState through one helper that yields null when no engine
 * exists, and then falls back to a fixed value. The state is kept in double and narrowed to float
 * only on the way out.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

double SteadyClock::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {
const TimeState* State() { return Engine::Exists() ? &Engine::Current().time() : nullptr; }
}  // namespace

float Time::time() {
  auto* s = State();
  return s ? static_cast<float>(s->time) : 0.0f;
}
float Time::deltaTime() {
  auto* s = State();
  if (!s) return 0.0f;
  // Inside a fixed step the frame's delta would be the wrong length, so code shared by both kinds
  // of update gets 0.02 there.
  return s->inFixedStep ? static_cast<float>(fixedDeltaTime) : static_cast<float>(s->deltaTime);
}
float Time::unscaledTime() {
  auto* s = State();
  return s ? static_cast<float>(s->unscaledTime) : 0.0f;
}
float Time::unscaledDeltaTime() {
  auto* s = State();
  return s ? static_cast<float>(s->unscaledDeltaTime) : 0.0f;
}
double Time::timeAsDouble() {
  auto* s = State();
  return s ? s->time : 0.0;
}
double Time::unscaledTimeAsDouble() {
  auto* s = State();
  return s ? s->unscaledTime : 0.0;
}
float Time::timeScale() {
  auto* s = State();
  return s ? s->timeScale : 1.0f;
}
int64_t Time::frameCount() {
  auto* s = State();
  return s ? s->frameCount : 0;
}

float Time::realtimeSinceStartup() {
  if (!Engine::Exists()) return 0.0f;
  return static_cast<float>(Engine::Current().RealtimeSinceStartup());
}

void Time::SetTimeScale(float scale) {
  // Written as a negated >= so that NaN, which fails every comparison, is refused along with
  // negatives.
  if (!(scale >= 0.0f) || std::isinf(scale)) {
    Log::Error("Time scale {} refused: it must be a number of 0 or more", scale);
    return;
  }
  if (Engine::Exists()) Engine::Current().time().timeScale = scale;
}

int Time::targetFrameRate() {
  auto* s = State();
  return s ? s->targetFrameRate : -1;
}
void Time::SetTargetFrameRate(int fps) {
  if (Engine::Exists()) Engine::Current().time().targetFrameRate = fps;
}

}  // namespace engine
