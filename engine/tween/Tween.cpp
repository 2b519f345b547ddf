/*
 * Carries out calls on a tween handle by looking up the tween's data in the TweenModule each time.
 * The handle holds just a slot and a generation, so setters are const and a change made through
 * one copy shows through every other copy. Simple settings are written straight into the data,
 * while Restart, Kill and Complete are passed on to the module.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/tween/TweenModule.h"

namespace engine {
namespace {

// Null when there is no module or the module does not resolve the handle; callers must test the
// result before use.
TweenData* Data(const Tween& h) {
  TweenModule* m = Engine::FindModule<TweenModule>();
  return m ? m->Resolve(h) : nullptr;
}

}  // namespace

Tween Tween::SetDelay(float seconds) const {
  if (TweenData* t = Data(*this)) t->delay = SecondsAsWritten(seconds);
  return *this;
}

Tween Tween::SetEase(Ease ease) const {
  if (TweenData* t = Data(*this)) t->ease = ease;
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (TweenData* t = Data(*this)) {
    // Any negative count becomes -1 (forever) and 0 becomes 1: -5 gives -1, 3 stays 3.
    t->loops = loops < 0 ? -1 : std::max(1, loops);
    t->loopType = type;
  }
  return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
  if (TweenData* t = Data(*this)) t->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

Tween Tween::SetId(std::string id) const {
  if (TweenData* t = Data(*this)) t->id = std::move(id);
  return *this;
}

Tween Tween::SetTarget(Object* target) const {
  TweenData* t = Data(*this);
  if (!t) return *this;
  if (t->property != TweenProperty::Custom) return *this;  // property tweens keep their owner
  t->target = target;
  t->hasTarget = target != nullptr;
  return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
  if (TweenData* t = Data(*this)) t->autoKill = autoKill;
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  // Ignored after the start, so the meaning of the end value cannot change midway.
  if (TweenData* t = Data(*this); t && !t->started) t->relative = relative;
  return *this;
}

Tween Tween::OnStart(std::function<void()> cb) const {
  // Holds one callback: a second call replaces the first, as with OnUpdate and OnComplete.
  if (TweenData* t = Data(*this)) t->onStart = std::move(cb);
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> cb) const {
  if (TweenData* t = Data(*this)) t->onUpdate = std::move(cb);
  return *this;
}

Tween Tween::OnComplete(std::function<void()> cb) const {
  if (TweenData* t = Data(*this)) t->onComplete = std::move(cb);
  return *this;
}

void Tween::Play() const {
  TweenData* t = Data(*this);
  // A completed tween that was kept alive is not replayed by Play; it takes Restart.
  if (!t || t->playing || t->complete) return;
  t->playing = true;
}

void Tween::Pause() const {
  if (TweenData* t = Data(*this)) t->playing = false;
}

void Tween::Restart(bool includeDelay) const {
  // A non-null Data means the module exists, so the second lookup needs no test.
  if (Data(*this)) Engine::FindModule<TweenModule>()->Restart(slot_, includeDelay);
}

void Tween::Kill(bool complete) const {
  if (Data(*this)) Engine::FindModule<TweenModule>()->Kill(slot_, complete);
}

void Tween::Complete() const {
  if (Data(*this)) Engine::FindModule<TweenModule>()->Complete(slot_);
}

bool Tween::IsActive() const { return Data(*this) != nullptr; }

bool Tween::IsPlaying() const {
  TweenData* t = Data(*this);
  return t && t->playing;
}

bool Tween::IsComplete() const {
  TweenData* t = Data(*this);
  // False for a killed tween too, including one that was freed on completing.
  return t && t->complete;
}

float Tween::Elapsed() const {
  TweenData* t = Data(*this);
  return t ? static_cast<float>(t->elapsed) : 0.0f;
}

float Tween::Duration() const {
  TweenData* t = Data(*this);
  return t ? static_cast<float>(t->duration) : 0.0f;
}

const std::string& Tween::Id() const {
  // Static, so the returned reference stays valid for a dead handle. For a live tween the
  // reference points into its data, so copy the string if it must outlast the tween.
  static const std::string none;
  TweenData* t = Data(*this);
  return t ? t->id : none;
}

}  // namespace engine
