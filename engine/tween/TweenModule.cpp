/*
 * Runs the engine's tweens, from creation to the recycling of their storage. Tweens live in
 * reusable slots, and a handle is a slot number plus a generation, so a handle to a dead tween
 * resolves to nothing. Once a frame RunPhase calls Advance, which steps the live tweens in
 * creation order: Step adds time, reads the start value once the delay is over, writes the eased
 * value and fires the callbacks. Since a callback may create, kill or restart tweens, a death only
 * marks the slot and raises its generation, and Compact frees marked slots after the pass.
 */
#include "engine/tween/TweenModule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr double kTimeSlack = Time::deadlineSlack;

[[maybe_unused]] const bool g_registered = [] {
  RegisterEngineModule(30, [] { return std::make_unique<TweenModule>(); });
  return true;
}();

// Tells which properties have a component as target; the transform ones target a SceneObject.
// TargetGone and Fire static_cast on this answer, so a new component property must be added here.
bool IsComponentProperty(TweenProperty p) {
  switch (p) {
    case TweenProperty::AnchoredPosition:
    case TweenProperty::GraphicAlpha:
    case TweenProperty::GraphicColor:
    case TweenProperty::GroupAlpha:
    case TweenProperty::SpriteAlpha:
    case TweenProperty::SpriteColor:
    case TweenProperty::FillAmount: return true;
    default: return false;
  }
}

void ReadVec(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vector3 Masked(Vector3 cur, const float* v, uint8_t mask) {
  if (mask & 1) cur.x = v[0];
  if (mask & 2) cur.y = v[1];
  if (mask & 4) cur.z = v[2];
  return cur;
}
void ReadColor(Color c, float* out) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}
Color ToColor(const float* v) { return {v[0], v[1], v[2], v[3]}; }

// Brings an angle difference into the range above -180 up to and including 180. fmod keeps the
// sign, so both ends need correcting: 340 becomes -20, -340 becomes 20, and -180 becomes 180.
float ShortestTurn(float degrees) {
  float c = std::fmod(degrees, 360.0f);
  if (c > 180.0f) c -= 360.0f;
  if (c <= -180.0f) c += 360.0f;
  return c;
}

}  // namespace

double SecondsAsWritten(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) return 0.0;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds);  // shortest round trip
  if (ec != std::errc()) return seconds;
  double d = seconds;
  std::from_chars(buf, end, d);
  return d;
}

TweenModule::TweenModule() = default;

TweenModule::~TweenModule() {}

void TweenModule::RunPhase(FramePhase phase) {
  if (phase != FramePhase::Tweens || !Engine::Exists()) return;
  const TimeState& t = Engine::Current().time();
  Advance(t.deltaTime, t.unscaledDeltaTime, t.frameCount);
}

int64_t TweenModule::CurrentFrame() const { return Engine::Exists() ? Engine::Current().time().frameCount : frame_; }

// The slot's own generation has to survive the move, since the incoming data carries its default
// and older handles to a reused slot must keep failing in Resolve.
Tween TweenModule::Create(TweenData d) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenData& t = slots_[slot];
  uint32_t generation = t.generation;
  t = std::move(d);
  t.generation = generation;
  t.alive = true;
  t.playFrame = CurrentFrame();
  order_.push_back(slot);
  return Tween(slot, generation);
}

// A handle from before a kill carries an older generation than the slot, so it gives null even
// after the slot holds a new tween.
TweenData* TweenModule::Resolve(const Tween& h) {
  if (h.generation_ == 0 || h.slot_ >= slots_.size()) return nullptr;
  TweenData& t = slots_[h.slot_];
  return t.alive && t.generation == h.generation_ ? &t : nullptr;
}

Tween TweenModule::HandleOf(uint32_t slot) const { return Tween(slot, slots_[slot].generation); }

// A nested call, say from a callback, returns at once, so Compact cannot rewrite order_ under the
// running loop.
void TweenModule::Advance(double gameDelta, double realDelta, int64_t frame) {
  if (advancing_) return;
  advancing_ = true;
  frame_ = frame;
  // Tweens created by callbacks during this pass are appended and visited too (they start
  // in this frame, so no time passes for them).
  for (size_t i = 0; i < order_.size(); ++i) {
    uint32_t slot = order_[i];
    TweenData& t = slots_[slot];
    if (!t.alive) continue;
    Step(slot, t.ignoreTimeScale ? realDelta : gameDelta);
  }
  advancing_ = false;
  if (dirty_) Compact();
}

// A component also counts as gone once its scene object is being destroyed. Callers ask this
// before touching the property, since Read and Apply cast the target pointer without checking it.
bool TweenModule::TargetGone(const TweenData& t) const {
  if (!t.hasTarget) return false;
  Object* o = t.target.Get();
  if (!o || o->IsDestroying()) return true;
  if (IsComponentProperty(t.property)) return static_cast<Component*>(o)->sceneObject().IsDestroying();
  if (t.property == TweenProperty::Custom)
    if (auto* c = dynamic_cast<Component*>(o)) return c->sceneObject().IsDestroying();
  return false;
}

bool TweenModule::Step(uint32_t slot, double delta) {
  TweenData& t = slots_[slot];
  // A lost target ends the tween silently, paused or not, with no OnComplete.
  if (TargetGone(t)) {
    t.alive = false;
    ++t.generation;
    dirty_ = true;
    return false;
  }
  if (!t.playing) return true;
  // The frame of creation or restart adds no time, but a tween without a delay still starts here
  // and writes its first value.
  if (t.playFrame == frame_) delta = 0.0;
  if (!(delta > 0.0)) delta = 0.0;
  t.elapsed += delta;
  if (t.elapsed + kTimeSlack < t.delay) return true;
  const uint32_t generation = t.generation;
  // The start value is read only now, so a delayed tween departs from whatever the property holds
  // when its delay ends.
  if (!t.started) Startup(t);
  if (!t.startFired) {
    t.startFired = true;
    Fire(t, t.onStart, "OnStart");
    if (!t.alive || t.generation != generation || !t.playing) return t.alive;
  }
  const double activeTime = t.elapsed - t.delay;
  WriteAt(t, activeTime);
  if (t.onUpdate) {
    Fire(t, t.onUpdate, "OnUpdate");
    if (!t.alive || t.generation != generation) return false;
  }
  if (t.complete) FinishAndMaybeKill(slot);
  return slots_[slot].alive;
}

void TweenModule::Startup(TweenData& t) {
  Read(t, t.from.data());
  for (int i = 0; i < t.channels; ++i) t.end[i] = t.relative ? t.from[i] + t.to[i] : t.to[i];
  // Absolute rotations go the short way: from 350 to 10 the difference of -340 turns into 20 and
  // the end becomes 370. Relative ones keep full turns, so 720 spins twice.
  if ((t.property == TweenProperty::Rotation || t.property == TweenProperty::LocalRotation) && !t.relative)
    for (int i = 0; i < 3; ++i) t.end[i] = t.from[i] + ShortestTurn(t.end[i] - t.from[i]);
  t.started = true;
}

// Turns active time into a loop number and a position within it. With duration 0.5, 2 loops and
// Yoyo, a = 0.75 gives loop 1, local 0.25 and p = 0.5. At a = 1.0 the loop would be 2, past the
// last, so it is held at loop 1 with p = 1, which Yoyo mirrors to 0: the tween ends on its start
// value.
void TweenModule::WriteAt(TweenData& t, double a) {
  const bool forever = t.loops < 0;
  const int64_t loops = forever ? 0 : std::max(1, t.loops);
  int64_t loop = 0;
  double local = t.duration;
  bool done = false;
  if (t.duration > 0.0) {
    loop = static_cast<int64_t>(std::floor((a + kTimeSlack) / t.duration));
    local = std::max(0.0, a - static_cast<double>(loop) * t.duration);
    if (!forever && loop >= loops) {
      done = true;
      loop = loops - 1;
      local = t.duration;
    }
  } else {
    // Without a duration, a finite tween is done at its first write, in the state its last loop
    // ends in.
    done = !forever;
    if (done) loop = loops - 1;
  }
  float p = t.duration > 0.0 ? static_cast<float>(local / t.duration) : 1.0f;
  if (t.loopType == LoopType::Yoyo && (loop % 2) == 1) p = 1.0f - p;
  const float e = EvaluateEase(t.ease, p);
  float v[4];
  for (int i = 0; i < t.channels; ++i) {
    float change = t.end[i] - t.from[i];
    float base = t.from[i];
    // Each loop starts where the previous one ended: for a tween from 0 to 10, the third loop runs
    // from 20 to 30.
    if (t.loopType == LoopType::Incremental) base += change * static_cast<float>(loop);
    v[i] = base + change * e;
  }
  Apply(t, v);
  if (done) {
    t.complete = true;
    t.playing = false;
  }
}

// OnComplete runs while the tween is still alive, so it can restart it through its handle. With
// autoKill off, the finished tween keeps its slot and can be run again.
void TweenModule::FinishAndMaybeKill(uint32_t slot) {
  TweenData& t = slots_[slot];
  const uint32_t generation = t.generation;
  Fire(t, t.onComplete, "OnComplete");
  // The callback may have killed or restarted the tween.
  if (t.alive && t.generation == generation && t.complete && t.autoKill) {
    t.alive = false;
    ++t.generation;
    dirty_ = true;
  }
}

// A component target becomes the owner, and the call goes through the engine's CallHook. Otherwise
// the call runs here, and an exception is logged and passed on only when rethrowFaults is set.
void TweenModule::Fire(TweenData& t, const std::function<void()>& cb, const char* what) {
  if (!cb) return;
  std::function<void()> call = cb;  // the tween may be killed (and reused) inside
  Component* owner = nullptr;
  if (t.hasTarget && Engine::Exists()) {
    Object* o = t.target.Get();
    if (IsComponentProperty(t.property)) owner = static_cast<Component*>(o);
    else if (o) owner = dynamic_cast<Component*>(o);
  }
  if (owner) {
    Engine::Current().CallHook(*owner, what, call);
    return;
  }
  try {
    call();
  } catch (const std::exception& e) {
    Log::Fault(std::string("Tween ") + what + ": " + e.what());
    if (Engine::Exists() && Engine::Current().options().rethrowFaults) throw;
  } catch (...) {
    Log::Fault(std::string("Tween ") + what + ": unknown fault");
    if (Engine::Exists() && Engine::Current().options().rethrowFaults) throw;
  }
}

void TweenModule::Read(const TweenData& t, float* out) const {
  Object* o = t.target.Get();
  switch (t.property) {
    case TweenProperty::AnchoredPosition: {
      Vector2 p = static_cast<RectTransform*>(o)->anchoredPosition();
      out[0] = p.x;
      out[1] = p.y;
      return;
    }
    case TweenProperty::Position: ReadVec(static_cast<SceneObject*>(o)->transform().position(), out); return;
    case TweenProperty::LocalPosition: ReadVec(static_cast<SceneObject*>(o)->transform().localPosition(), out); return;
    case TweenProperty::LocalScale: ReadVec(static_cast<SceneObject*>(o)->transform().localScale(), out); return;
    case TweenProperty::Rotation: ReadVec(static_cast<SceneObject*>(o)->transform().eulerAngles(), out); return;
    case TweenProperty::LocalRotation:
      ReadVec(static_cast<SceneObject*>(o)->transform().localEulerAngles(), out);
      return;
    case TweenProperty::GraphicAlpha: out[0] = static_cast<Graphic*>(o)->color.a; return;
    case TweenProperty::GraphicColor: ReadColor(static_cast<Graphic*>(o)->color, out); return;
    case TweenProperty::GroupAlpha: out[0] = static_cast<CanvasGroup*>(o)->alpha; return;
    case TweenProperty::SpriteAlpha: out[0] = static_cast<SpriteRenderer*>(o)->color.a; return;
    case TweenProperty::SpriteColor: ReadColor(static_cast<SpriteRenderer*>(o)->color, out); return;
    case TweenProperty::FillAmount: out[0] = static_cast<Image*>(o)->fillAmount(); return;
    case TweenProperty::Custom:
      if (t.get) t.get(out);
      return;
  }
}

void TweenModule::Apply(TweenData& t, const float* v) {
  Object* o = t.target.Get();
  switch (t.property) {
    case TweenProperty::AnchoredPosition: {
      auto* rt = static_cast<RectTransform*>(o);
      Vector2 p = rt->anchoredPosition();
      // Axes outside the mask are read afresh at each write, so separate x and y tweens on one
      // object can run side by side.
      if (t.axisMask & 1) p.x = v[0];
      if (t.axisMask & 2) p.y = v[1];
      rt->SetAnchoredPosition(p);
      return;
    }
    case TweenProperty::Position: {
      Transform& tr = static_cast<SceneObject*>(o)->transform();
      tr.SetPosition(t.axisMask == 0xF ? Vector3{v[0], v[1], v[2]} : Masked(tr.position(), v, t.axisMask));
      return;
    }
    case TweenProperty::LocalPosition: {
      Transform& tr = static_cast<SceneObject*>(o)->transform();
      tr.SetLocalPosition(t.axisMask == 0xF ? Vector3{v[0], v[1], v[2]} : Masked(tr.localPosition(), v, t.axisMask));
      return;
    }
    case TweenProperty::LocalScale: static_cast<SceneObject*>(o)->transform().SetLocalScale({v[0], v[1], v[2]}); return;
    case TweenProperty::Rotation:
      static_cast<SceneObject*>(o)->transform().SetRotation(Quaternion::Euler(v[0], v[1], v[2]));
      return;
    case TweenProperty::LocalRotation:
      static_cast<SceneObject*>(o)->transform().SetLocalRotation(Quaternion::Euler(v[0], v[1], v[2]));
      return;
    case TweenProperty::GraphicAlpha: static_cast<Graphic*>(o)->color.a = v[0]; return;
    case TweenProperty::GraphicColor: static_cast<Graphic*>(o)->color = ToColor(v); return;
    case TweenProperty::GroupAlpha: static_cast<CanvasGroup*>(o)->alpha = v[0]; return;
    case TweenProperty::SpriteAlpha: static_cast<SpriteRenderer*>(o)->color.a = v[0]; return;
    case TweenProperty::SpriteColor: static_cast<SpriteRenderer*>(o)->color = ToColor(v); return;
    case TweenProperty::FillAmount: static_cast<Image*>(o)->SetFillAmount(v[0]); return;
    case TweenProperty::Custom:
      if (t.set) t.set(v);
      return;
  }
}

// The from and end values of the first run are kept, so a later run covers the same range even if
// the property has moved since. The start value is written at once, even when a delay lies ahead.
void TweenModule::Restart(uint32_t slot, bool includeDelay) {
  TweenData& t = slots_[slot];
  if (!t.alive) return;
  if (TargetGone(t)) return;
  if (t.started) Apply(t, t.from.data());
  t.elapsed = includeDelay ? 0.0 : t.delay;
  t.playing = true;
  t.complete = false;
  t.startFired = false;
  t.playFrame = CurrentFrame();
}

// Jumps to the final state, skipping any delay. A tween that has not started reads its start value
// first, but its OnStart does not fire.
void TweenModule::Complete(uint32_t slot) {
  TweenData& t = slots_[slot];
  if (!t.alive || t.complete || TargetGone(t)) return;
  if (!t.started) Startup(t);
  if (t.loops >= 0) {
    WriteAt(t, t.duration * std::max(1, t.loops));
  } else {
    // Endless: stop at the end of the current loop direction.
    Apply(t, t.end.data());
    t.complete = true;
    t.playing = false;
  }
  // Set before the callback, since a Restart in OnComplete resets elapsed and must have the last
  // word.
  t.elapsed = t.delay + t.duration * std::max(1, t.loops);
  FinishAndMaybeKill(slot);
}

void TweenModule::Kill(uint32_t slot, bool complete) {
  TweenData& t = slots_[slot];
  if (!t.alive) return;
  const uint32_t generation = t.generation;
  if (complete && !t.complete && !TargetGone(t)) {
    // With autoKill on, Complete would kill the tween itself. Holding it off leaves one place for
    // the kill, and a tween restarted by its own OnComplete still dies below.
    bool keep = t.autoKill;
    t.autoKill = false;  // killed below either way
    Complete(slot);
    if (t.generation == generation) t.autoKill = keep;
  }
  if (t.alive && t.generation == generation) {
    t.alive = false;
    ++t.generation;
    dirty_ = true;
  }
}

void TweenModule::ForEach(const std::function<bool(Tween, TweenData&)>& f) {
  for (size_t i = 0; i < order_.size(); ++i) {
    uint32_t slot = order_[i];
    TweenData& t = slots_[slot];
    if (t.alive && !f(Tween(slot, t.generation), t)) return;
  }
}

// Slots are collected first because completing runs callbacks that may append to order_ and
// invalidate its iterators. The result counts the matches; Kill passes over one that an earlier
// callback has already killed.
int TweenModule::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  std::vector<uint32_t> hit;
  for (uint32_t slot : order_) {
    const TweenData& t = slots_[slot];
    if (t.alive && t.hasTarget && t.target.Get() == target) hit.push_back(slot);
  }
  for (uint32_t slot : hit) Kill(slot, complete);
  return static_cast<int>(hit.size());
}

int TweenModule::KillId(const std::string& id, bool complete) {
  std::vector<uint32_t> hit;
  for (uint32_t slot : order_)
    if (slots_[slot].alive && slots_[slot].id == id) hit.push_back(slot);
  for (uint32_t slot : hit) Kill(slot, complete);
  return static_cast<int>(hit.size());
}

int TweenModule::RestartId(const std::string& id) {
  std::vector<uint32_t> hit;
  for (uint32_t slot : order_)
    if (slots_[slot].alive && slots_[slot].id == id) hit.push_back(slot);
  for (uint32_t slot : hit) Restart(slot, true);
  return static_cast<int>(hit.size());
}

// Completes nothing and runs no callbacks; the slots are freed by the next Compact.
void TweenModule::KillAll() {
  for (uint32_t slot : order_) {
    TweenData& t = slots_[slot];
    if (t.alive) {
      t.alive = false;
      ++t.generation;
      dirty_ = true;
    }
  }
}

size_t TweenModule::ActiveCount() const {
  size_t n = 0;
  for (uint32_t slot : order_) n += slots_[slot].alive ? 1 : 0;
  return n;
}

// Assigning an empty TweenData drops the callbacks and whatever they captured; the generation
// stays, for Resolve.
void TweenModule::Free(uint32_t slot) {
  TweenData& t = slots_[slot];
  uint32_t generation = t.generation;
  t = TweenData{};
  t.generation = generation;
  free_.push_back(slot);
}

// Packs the live slots to the front in place and keeps their creation order; w never passes the
// read position.
void TweenModule::Compact() {
  dirty_ = false;
  size_t w = 0;
  for (uint32_t slot : order_) {
    if (slots_[slot].alive) order_[w++] = slot;
    else Free(slot);
  }
  order_.resize(w);
}

}  // namespace engine
