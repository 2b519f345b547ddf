#pragma once
// The tween engine module (order 30): owns every tween and advances them in the Tweens frame
// phase, in creation order, so that of overlapping tweens on one property the newest writes
// last. Game code uses Tweens.h; this header is for the library itself, tests and benchmarks.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

// What a tween writes. Values have up to four channels (x, y, z / r, g, b, a).
enum class TweenProperty : uint8_t {
  AnchoredPosition,  // RectTransform (2 channels)
  Position,          // Transform, world (3)
  LocalPosition,     // Transform (3)
  LocalScale,        // Transform (3)
  Rotation,          // Transform, world Euler angles (3), the short way round
  LocalRotation,     // Transform, local Euler angles (3), the short way round
  GraphicAlpha,      // Graphic colour alpha (1)
  GraphicColor,      // Graphic colour (4)
  GroupAlpha,        // CanvasGroup alpha (1)
  SpriteAlpha,       // SpriteRenderer colour alpha (1)
  SpriteColor,       // SpriteRenderer colour (4)
  FillAmount,        // Image fill amount (1)
  Custom,            // through a getter and a setter (1, 3 or 4)
};

struct TweenData {
  uint32_t generation = 1;
  bool alive = false;
  TweenProperty property = TweenProperty::Custom;
  uint8_t channels = 1;
  uint8_t axisMask = 0xF;  // channels written; the others keep the property's current value
  bool hasTarget = false;
  Handle<Object> target;
  std::array<float, 4> from{}, to{}, end{};  // start (read at startup), end as set, end in use
  double duration = 0, delay = 0;            // seconds, as written (0.2f is 0.2, not 0.2000000030)
  double elapsed = 0;                        // since (re)start, delay included
  int64_t playFrame = -1;                    // frame of the last start or restart: no time passes in it
  Ease ease = Ease::Unset;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false, autoKill = true, relative = false;
  bool playing = true, started = false, startFired = false, complete = false;
  std::string id;
  std::function<void()> onStart, onUpdate, onComplete;
  std::function<void(float*)> get;        // Custom
  std::function<void(const float*)> set;  // Custom
};

// A float number of seconds as the double its author meant: the shortest decimal that reads
// back as the same float (so that frame sums of 0.1 s reach a 0.3f duration). NaN, infinite and
// negative values give 0.
double SecondsAsWritten(float seconds);

class TweenModule final : public EngineModule {
 public:
  TweenModule();
  ~TweenModule() override;
  // The module of the running engine (the one created last), or nullptr.

  void RunPhase(FramePhase phase) override;

  // Advances every tween by `gameDelta` (or `realDelta` when it ignores the time scale);
  // `frame` names the frame (tweens created or restarted in it do not advance yet).
  void Advance(double gameDelta, double realDelta, int64_t frame);

  Tween Create(TweenData data);
  TweenData* Resolve(const Tween& t);
  Tween HandleOf(uint32_t slot) const;

  // Over live tweens in creation order; `f` returns false to stop.
  void ForEach(const std::function<bool(Tween, TweenData&)>& f);
  int KillTarget(const Object* target, bool complete);  // returns how many
  int KillId(const std::string& id, bool complete);
  int RestartId(const std::string& id);
  void KillAll();
  size_t ActiveCount() const;

  // Operations behind the Tween handle.
  void Restart(uint32_t slot, bool includeDelay);
  void Kill(uint32_t slot, bool complete);
  void Complete(uint32_t slot);

 private:
  bool Step(uint32_t slot, double delta);  // false when the tween died
  bool TargetGone(const TweenData& t) const;
  void Startup(TweenData& t);
  void Apply(TweenData& t, const float* value);
  void Read(const TweenData& t, float* out) const;
  void WriteAt(TweenData& t, double activeTime);
  void Fire(TweenData& t, const std::function<void()>& cb, const char* what);
  void FinishAndMaybeKill(uint32_t slot);
  void Free(uint32_t slot);
  void Compact();
  int64_t CurrentFrame() const;

  std::deque<TweenData> slots_;  // stable addresses: callbacks may create tweens mid-advance
  std::vector<uint32_t> order_;  // live slots, creation order
  std::vector<uint32_t> free_;
  bool advancing_ = false;
  bool dirty_ = false;  // some tween died since the last compaction
  int64_t frame_ = 0;
};

}  // namespace engine
