#pragma once
// A running tween, seen through a weak handle: every call on a tween that has been killed (or
// whose engine is gone) does nothing and the queries answer as for a dead tween. Setters
// return the handle so that calls chain:
//
//   Tweens::Fade(image, 0.0f, 0.3f).SetDelay(0.1f).SetEase(Ease::OutBack).SetUpdate(true)
//       .OnComplete([h = Handle<Image>(&image)] { ... });
//
// A tween starts on the frame it is created: that frame's tween phase writes nothing new
// (no time has passed on its clock), and it completes on the first frame at which delay +
// duration × loops seconds have passed on its clock (game time, or real time with
// SetUpdate(true)). The start value is read when the delay is over. A tween is killed (freed)
// when it completes unless SetAutoKill(false), and silently when its target is destroyed.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {

class Object;

class Tween {
 public:
  Tween() = default;

  Tween SetDelay(float seconds) const;
  Tween SetEase(Ease ease) const;                                      // Ease::Unset: DefaultEase
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;  // -1: forever; 0 acts as 1
  Tween SetUpdate(bool ignoreTimeScale) const;                         // true: real time, runs at time scale 0
  Tween SetId(std::string id) const;
  // The object whose destruction kills this tween and that Tweens::Kill(target) finds. Tweens
  // of a component or object property have it already.
  Tween SetTarget(Object* target) const;
  Tween SetAutoKill(bool autoKill) const;
  Tween SetRelative(bool relative = true) const;           // the end value is added to the start value
  Tween OnStart(std::function<void()> callback) const;     // each time the delay is over
  Tween OnUpdate(std::function<void()> callback) const;    // after each write of the value
  Tween OnComplete(std::function<void()> callback) const;  // after the last loop

  void Play() const;
  void Pause() const;
  // Back to the start value (when it had started), the delay again (unless !includeDelay),
  // playing; OnStart and OnComplete fire again.
  void Restart(bool includeDelay = true) const;
  // Ends the tween now; with `complete` it first jumps to its end and fires OnComplete.
  void Kill(bool complete = false) const;
  void Complete() const;  // jumps to the end, fires OnComplete; killed unless SetAutoKill(false)

  bool IsActive() const;  // not killed
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed() const;   // seconds since (re)start, delay included
  float Duration() const;  // of one loop
  const std::string& Id() const;

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenModule;
  Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 never names a live tween
};

}  // namespace engine
