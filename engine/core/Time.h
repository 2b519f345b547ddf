#pragma once
// Game time (scaled by the time scale) and real time, both kept in double precision and read
// from an injected clock. Values are those of the current frame.
#include <cstdint>
#include <memory>

namespace engine {

// Source of real time in seconds. The app uses the steady clock; tests use ManualClock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
 public:
  double Now() const override;
};

class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0.0;
};

struct TimeState {
  double time = 0;               // game seconds since start, at the start of this frame
  double deltaTime = 0;          // game seconds of this frame (real delta × time scale)
  double unscaledTime = 0;       // real seconds since start, at the start of this frame
  double unscaledDeltaTime = 0;  // real seconds of this frame
  double fixedTime = 0;          // game time reached by fixed steps
  float timeScale = 1.0f;
  int64_t frameCount = 0;
  double maximumDeltaTime = 1.0 / 3.0;  // longer frames are cut to this (a stall is no jump)
  bool inFixedStep = false;
  int targetFrameRate = -1;  // the frame-rate cap the app loop sleeps to; -1: uncapped
};

// Static view of the running engine's time.
class Time {
 public:
  static constexpr double fixedDeltaTime = 0.02;
  // Clocks are sums of frame deltas and land a hair short of a boundary: a deadline within
  // this many seconds counts as reached (waits, delayed calls, fixed steps, tweens).
  static constexpr double deadlineSlack = 1e-9;
  static float time();
  static float deltaTime();  // fixedDeltaTime while inside a fixed step
  static float unscaledTime();
  static float unscaledDeltaTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup();  // read from the clock now, not at frame start
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are refused with an error
  static int64_t frameCount();
  // The frame-rate cap the app loop sleeps to (Application::targetFrameRate); -1: uncapped.
  // Outside any run it reads -1 and setting it does nothing, as for the time scale.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
