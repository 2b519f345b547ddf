/*
 * Plays a controller's states on an object. Each Advance binds the controller if needed, moves
 * time_, poses the targets, fires the events that were passed and then follows at most one
 * transition. state_ is a raw pointer into boundController_, which keeps the states alive while
 * they are in use. EnterState bumps playCount_, so code that has called out to event receivers can
 * tell that the state was entered anew and stop.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <sstream>

#include "engine/anim/AnimationModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_ENUM(AnimatorUpdateMode, "AnimatorUpdateMode",
               {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});

GLOSSMEND_DEFINE(Animator);

namespace {

// Tolerance for comparing times, applied to event times in seconds and to exit times in passes of
// the clip.
constexpr double kTimeSlack = 1e-6;

// Walks down one path part at a time and stops with null when a child is not found. Empty parts
// are skipped, so "A//B" means the same as "A/B".
Transform* FindPath(Transform& root, const std::string& path) {
  if (path.empty()) return &root;
  Transform* t = &root;
  std::stringstream ss(path);
  std::string part;
  while (t && std::getline(ss, part, '/'))
    if (!part.empty()) t = t->Find(part);
  return t;
}

// The parameter type of the method picks the event field, not the field the file filled in: an
// event with only "int": 2 passes 0 to a method taking a float. A bool method also accepts a
// nonzero int as true.
CallArgument ArgumentFor(const MethodInfo& m, const AnimationEvent& e) {
  using K = MethodInfo::ArgKind;
  switch (m.arg) {
    case K::Int: return e.intParameter;
    case K::Float: return e.floatParameter;
    case K::String: return e.stringParameter;
    case K::Bool: return e.boolParameter || e.intParameter != 0;
    case K::Enum: return EnumArg{m.enumType, e.intParameter};
    case K::ObjectRef: return Handle<Object>();
    default: return {};
  }
}

}  // namespace

void Animator::Awake() {
  boundController_ = nullptr;
  EnterState(nullptr, 0.0);
}

void Animator::OnEnable() {
  if (AnimationModule* m = Engine::FindModule<AnimationModule>()) m->Add(*this);
  // Only an enable that follows a disable resets the playback. Clearing both pointers makes the
  // next EnsureBound enter the default state, while params_ is left as it is.
  if (wasDisabled_) {
    wasDisabled_ = false;
    state_ = nullptr;  // start over in the default state
    boundController_ = nullptr;
  }
}

void Animator::OnDisable() { wasDisabled_ = true; }

// Entering the state that is already current counts as a change too: time restarts and playCount_
// grows.
void Animator::EnterState(const AnimatorState* state, double time) {
  state_ = state;
  time_ = time;
  firstUpdate_ = true;
  ++playCount_;
}

double Animator::StateSpeed() const { return state_ ? state_->speed : 1.0; }

// Takes up the controller set on the field (in the scene or by code) and enters its default
// state: parameters keep the values already set, new ones take their defaults.
void Animator::EnsureBound() {
  if (controller == boundController_ && (state_ || !controller)) return;
  if (controller != boundController_) {
    boundController_ = controller;
    // try_emplace leaves existing entries alone, which is how values set earlier survive a change
    // of controller.
    if (controller)
      for (const auto& [name, value] : controller->parameters) params_.try_emplace(name, value);
  }
  EnterState(controller ? controller->FindState(controller->defaultState) : nullptr, 0.0);
}

void Animator::Play(const std::string& stateName, int /*layer*/, float normalizedTime) {
  // Binding comes first; otherwise the next Advance would find the controller unbound and replace
  // the requested state with the default one.
  EnsureBound();
  const AnimatorState* s = controller ? controller->FindState(stateName) : nullptr;
  if (!s) {
    Log::Warning("Animator: state '{0}' not found on '{1}'", stateName, sceneObject().GetName());
    return;
  }
  const double len = s->clip ? s->clip->length : 0.0;
  // time_ is in clip seconds, so normalizedTime 0.5 on a 2 second clip starts at 1.0.
  EnterState(s, normalizedTime * len);
}

bool Animator::HasState(const std::string& stateName) const {
  return controller && controller->FindState(stateName) != nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
  EnsureBound();
  if (!controller || !controller->parameters.count(name)) {
    Log::Warning("Animator: parameter '{0}' does not exist on '{1}'", name, sceneObject().GetName());
    return;
  }
  params_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = params_.find(name);
  if (it != params_.end()) return it->second;
  // Reached when the parameters have not been taken up yet, for example right after a controller
  // is assigned. This const method cannot bind, so it reads the default directly.
  if (controller) {
    auto d = controller->parameters.find(name);
    if (d != controller->parameters.end()) return d->second;
  }
  return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
  AnimatorStateInfo info;
  const AnimatorState* s = state_;
  // Reports the state EnsureBound would enter next when a binding is pending, without changing
  // anything. Such a state has not started, so its normalizedTime stays 0.
  if (controller != boundController_ || (!s && controller))
    s = controller ? controller->FindState(controller->defaultState) : nullptr;
  if (!s) return info;
  const bool sameState = s == state_;
  info.name = s->name;
  info.speed = s->speed;
  const double clipLen = s->clip ? s->clip->length : 0.0;
  info.loop = s->clip && s->clip->loop;
  // A 2 second clip at state speed 0.5 lasts 4 seconds. Speed 0 would divide by zero, so the plain
  // clip length is given. The animator's own speed is not counted.
  const double sp = std::fabs(static_cast<double>(s->speed));
  info.length = static_cast<float>(sp > 0 ? clipLen / sp : clipLen);
  info.normalizedTime = static_cast<float>(sameState && clipLen > 0 ? time_ / clipLen : 0.0);
  return info;
}

void Animator::Advance(double deltaSeconds) {
  EnsureBound();
  if (!state_) return;
  const double t0 = time_;
  const double t1 = time_ + deltaSeconds * speed * StateSpeed();
  // time_ and firstUpdate_ are updated before any event fires, so a Play call made by a receiver
  // is not overwritten afterwards.
  time_ = t1;
  const bool first = firstUpdate_;
  firstUpdate_ = false;
  const uint64_t entered = playCount_;
  ApplyPose(t1);
  Handle<Animator> self(this);
  // Time running backwards raises no events. A zero step still gets through, so events at 0 can
  // fire in the first frame.
  if (t1 >= t0) FireEvents(t0, t1, first);
  // The handle is tested first because a receiver may have destroyed this animator, and the other
  // tests read its members. A state entered by a receiver waits until the next frame for its
  // transitions.
  if (!self || playCount_ != entered || !isActiveAndEnabled()) return;
  FollowTransition();
}

void Animator::ApplyPose(double t) {
  const AnimationClip* clip = state_ && state_->clip ? state_->clip.get() : nullptr;
  if (!clip) return;
  const double len = clip->length;
  double ct = t;
  // With a length of 2, t = 5 samples at 1, t = 4 at 2, and t = -0.5, reached with a negative
  // speed, at 1.5.
  if (clip->loop && len > 0) {
    ct = std::fmod(t, len);
    if (ct < 0) ct += len;
    // The end of a pass shows the last frame, not the first.
    if (ct == 0.0 && t > 0) ct = len;
  } else {
    ct = std::clamp(t, 0.0, len);
  }
  const float ft = static_cast<float>(ct);
  for (const AnimationCurve& curve : clip->curves) {
    Transform* target = FindPath(transform(), curve.path);
    // A missing child skips just this curve, and the others still play.
    if (!target) continue;
    switch (curve.property) {
      case AnimatedProperty::LocalPosition: {
        auto v = curve.Sample(ft);
        target->SetLocalPosition({v[0], v[1], v[2]});
        break;
      }
      case AnimatedProperty::LocalRotation: {
        auto v = curve.Sample(ft);
        target->SetLocalEulerAngles({v[0], v[1], v[2]});
        break;
      }
      case AnimatedProperty::LocalScale: {
        auto v = curve.Sample(ft);
        target->SetLocalScale({v[0], v[1], v[2]});
        break;
      }
      case AnimatedProperty::Sprite:
        if (auto* sr = target->GetSceneObject().GetComponent<SpriteRenderer>()) sr->sprite = curve.SampleSprite(ft);
        break;
      case AnimatedProperty::Color:
        if (auto* sr = target->GetSceneObject().GetComponent<SpriteRenderer>()) {
          auto v = curve.Sample(ft);
          sr->color = Color(v[0], v[1], v[2], v[3]);
        }
        break;
    }
  }
}

void Animator::FireEvents(double from, double to, bool inclusiveFrom) {
  // Holds a shared pointer, because a receiver may swap the controller while the clip's events are
  // still being walked.
  std::shared_ptr<AnimationClip> clip = state_ ? state_->clip : nullptr;
  if (!clip || clip->events.empty()) return;
  const double len = clip->length;
  Handle<Animator> self(this);
  const uint64_t entered = playCount_;
  auto fire = [&](const AnimationEvent& e) {
    int receivers = 0;
    // Receivers may add or remove components, so the calls go over handles copied beforehand, each
    // checked again before use.
    std::vector<Handle<Component>> snapshot;
    for (auto& c : sceneObject().components()) snapshot.emplace_back(c.get());
    for (auto& h : snapshot) {
      Component* c = h.Get();
      if (!c || c->IsDestroying()) continue;
      const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
      const MethodInfo* m = type ? type->FindMethod(e.functionName) : nullptr;
      if (!m) continue;
      ++receivers;
      CallArgument arg = ArgumentFor(*m, e);
      Engine::Current().CallHook(*c, "AnimationEvent", [&] { m->callObject(c, arg); });
      // False ends the whole event walk: the remaining events belong to a state that was left, or
      // to an animator that is gone or disabled.
      if (!self || playCount_ != entered || !isActiveAndEnabled()) return false;
    }
    if (receivers == 0)
      Log::Error("Animator: event '{0}' of clip '{1}' has no receiver on '{2}'", e.functionName, clip->name,
                 sceneObject().GetName());
    return true;
  };
  // Frame deltas are sums of clock differences and clip times are floats: a time reached
  // "exactly" must not slip to the next frame by a rounding step.
  auto inWindow = [&](double t) {
    // Both ends move by the same slack. An event at 1.0 fires when `to` is 0.9999999, and the next
    // frame, starting from there, leaves it out because its lower bound is now just above 1.0.
    return (t > from + kTimeSlack || (inclusiveFrom && t >= from - kTimeSlack)) && t <= to + kTimeSlack;
  };
  if (!clip->loop || len <= 0) {
    for (const AnimationEvent& e : clip->events)
      if (inWindow(e.time) && !fire(e)) return;
    return;
  }
  // Every pass of a looping clip raises its events; a huge step is capped.
  const int64_t first = static_cast<int64_t>(std::floor(from / len));
  // The cap allows at most 1001 passes in one call.
  const int64_t last = std::min<int64_t>(static_cast<int64_t>(std::floor(to / len)), first + 1000);
  for (int64_t k = first; k <= last; ++k)
    for (const AnimationEvent& e : clip->events) {
      // Moves the event into pass k on the unwrapped time line. With length 2, an event at 0.5 and
      // a step from 3.9 to 4.6, k runs from 1 to 2: 2.5 lies outside, 4.5 fires.
      const double t = static_cast<double>(k) * len + e.time;
      if (inWindow(t) && !fire(e)) return;
    }
}

bool Animator::FollowTransition() {
  if (!controller || !state_) return false;
  const double clipLen = state_->clip ? state_->clip->length : 0.0;
  // A state without a clip, or with one of zero length, counts as one finished pass, so an exit
  // time of 1 holds at once.
  const double normalized = clipLen > 0 ? time_ / clipLen : 1.0;
  auto holds = [&](const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
      if (GetBool(c.parameter) != c.value) return false;
    // normalized is not wrapped, so an exit time of 1.5 on a looping clip is reached in the second
    // pass. Following a transition does not reset the parameters it tested.
    return !t.hasExitTime || normalized >= t.exitTime - kTimeSlack;
  };
  // The first pass looks at "AnyState" transitions only, which gives them priority over those of
  // the current state wherever they stand in the list.
  for (int pass = 0; pass < 2; ++pass)
    for (const AnimatorTransition& t : controller->transitions) {
      const bool any = t.from == "AnyState";
      if ((pass == 0) != any) continue;
      // An "AnyState" transition into the current state is skipped, or it would restart that state
      // every frame while its conditions hold.
      if (any ? t.to == state_->name : t.from != state_->name) continue;
      if (!holds(t)) continue;
      EnterState(controller->FindState(t.to), 0.0);
      return true;
    }
  return false;
}

}  // namespace engine
