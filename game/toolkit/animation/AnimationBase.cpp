/*
 * Runs the show and hide sequence that the panel kinds wrap around their tweens. A kind's call
 * goes through BeginShow or BeginHide, then ShowStarted or HideStarted, then builds its tweens and
 * gives ShowCompletion or HideCompletion to the main one. The record made at the first step sits
 * in plays_ and ties the parts together: setters and completions read its superseded flag, which a
 * later opposite call sets. Cascades are routines that call Show or Hide on the children and pass
 * the chain of calling panels down through gChain.
 */
#include "game/toolkit/animation/AnimationBase.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

GLOSSMEND_ENUM(EventTypes, "EventTypes",
               {{"None", EventTypes::None}, {"OnStart", EventTypes::OnStart}, {"OnComplete", EventTypes::OnComplete}});
GLOSSMEND_ENUM(DelayFrom, "DelayFrom",
               {{"None", DelayFrom::None},
                {"StaticValue", DelayFrom::StaticValue},
                {"FromChild", DelayFrom::FromChild}});
GLOSSMEND_ENUM(Delays, "Delays", {{"None", Delays::None}, {"Show", Delays::Show}, {"Hide", Delays::Hide}});
GLOSSMEND_ENUM(RunBy, "RunBy",
               {{"None", RunBy::None}, {"RunAllAtOnce", RunBy::RunAllAtOnce}, {"RunOneByOne", RunBy::RunOneByOne}});
GLOSSMEND_ENUM(CallTime, "CallTime",
               {{"None", CallTime::None}, {"OnStart", CallTime::OnStart}, {"OnComplete", CallTime::OnComplete}});

GLOSSMEND_DEFINE(DefineEvents);
GLOSSMEND_DEFINE(InitialDelays);
GLOSSMEND_DEFINE(OnCall);
GLOSSMEND_DEFINE(Calls);
GLOSSMEND_DEFINE(AnimationBase);

double CascadeWait(float seconds) { return engine::SecondsAsWritten(seconds); }

namespace {
// The chain of the cascade call in progress (set while a cascade calls a child).
const std::vector<engine::ObjectId>* gChain = nullptr;
}  // namespace

engine::RectTransform* AnimationBase::rectTransform() const { return GetComponent<engine::RectTransform>(); }

// ---- Show and hide sequences ----

void AnimationBase::Prune() {
  // Calls whose tween is gone without completing (killed, or its target destroyed).
  std::erase_if(
      plays_, [](const PlayRef& p) { return !p->cascadePending && p->main != engine::Tween() && !p->main.IsActive(); });
}

// Calls in the same direction leave each other alone: with two shows running, a hide marks both as
// superseded, while a third show marks neither.
AnimationBase::PlayRef AnimationBase::Begin(bool show) {
  // A record whose main is still a default Tween survives this. It belongs to a call between Begin
  // and the kind's assignment of main, a stretch in which start listeners may call back into the
  // panel.
  Prune();
  for (auto& p : plays_)
    if (p->show != show) p->superseded = true;
  auto play = std::make_shared<Play>();
  play->show = show;
  plays_.push_back(play);
  return play;
}

// The stale hides have to go before SetActive. Prune keeps records with cascadePending set, so
// once the object is active again nothing here would tell them from a running cascade, and
// InFlight would go on counting them.
AnimationBase::PlayRef AnimationBase::BeginShow() {
  // A cascade of an inactive panel has ended with its routine.
  if (!sceneObject().activeInHierarchy()) std::erase_if(plays_, [](const PlayRef& p) { return p->cascadePending; });
  if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
  return Begin(true);
}

AnimationBase::PlayRef AnimationBase::BeginHide() { return Begin(false); }

// A kind asks this after its own Begin, so it passes its new record as the exception. The default
// empty reference matches no record, and then every running call counts.
bool AnimationBase::InFlight(const PlayRef& except) {
  Prune();
  for (const auto& p : plays_)
    if (p != except) return true;
  return false;
}

// Matches by identity, so other calls stay listed and a second call for the same record does
// nothing.
void AnimationBase::Finished(const PlayRef& play) {
  std::erase_if(plays_, [&](const PlayRef& p) { return p == play; });
}

// Listeners run before the children are called. The cascade gets an empty action because nothing
// in the show waits for its end.
void AnimationBase::ShowStarted() {
  if (HasFlag(SelectShowEvents.AddEvents, EventTypes::OnStart)) SelectShowEvents.m_OnStart.Invoke();
  if (Callings.ShowCall.CallingTime == CallTime::OnStart && HasFlag(Callings.CallThis, Delays::Show)) ShowCalls({});
}

void AnimationBase::HideStarted() {
  if (HasFlag(SelectHideEvents.AddEvents, EventTypes::OnStart)) SelectHideEvents.m_OnStart.Invoke();
  if (Callings.HideCall.CallingTime == CallTime::OnStart && HasFlag(Callings.CallThis, Delays::Hide)) HideCalls({});
}

Action AnimationBase::ShowCompletion(PlayRef play, Action action) {
  return [this, play = std::move(play), action = std::move(action)] {
    // Removed first, so that a listener or action that starts another call does not find this one
    // still in flight. The callback's own reference keeps the record readable below.
    Finished(play);
    if (HasFlag(SelectShowEvents.AddEvents, EventTypes::OnComplete)) SelectShowEvents.m_OnComplete.Invoke();
    if (!play->superseded && Callings.ShowCall.CallingTime == CallTime::OnComplete &&
        HasFlag(Callings.CallThis, Delays::Show))
      ShowCalls({});
    if (action) action();
  };
}

Action AnimationBase::HideCompletion(PlayRef play, Action action, Action beforeDeactivate) {
  return [this, play = std::move(play), action = std::move(action), before = std::move(beforeDeactivate)] {
    // Unlike in a show, the record is still listed while the listeners run, so a Show made by one
    // of them can mark it before superseded is tested below.
    if (HasFlag(SelectHideEvents.AddEvents, EventTypes::OnComplete)) SelectHideEvents.m_OnComplete.Invoke();
    // A hide overtaken by a later show leaves the panel where that show wants it, also when
    // the show comes while the completion-time cascade still runs.
    if (!play->superseded) {
      // The deactivation may run many frames later, at the end of a cascade, so it holds the panel
      // by handle and checks it before use.
      engine::Handle<AnimationBase> self(this);
      auto deactivate = [self, play, before] {
        if (!self) return;
        self->Finished(play);
        // Both conditions are read when the cascade has ended, not when the hide completed, so a
        // change made during the cascade counts.
        if (play->superseded || !self->DisableOnHide) return;
        if (before) before();
        self->sceneObject().SetActive(false);
      };
      // The main tween is over by now, so cascadePending is what keeps Prune from dropping the
      // record. A show that arrives during the cascade must still find it to mark it superseded.
      if (Callings.HideCall.CallingTime == CallTime::OnComplete && HasFlag(Callings.CallThis, Delays::Hide)) {
        // With Call None no cascade starts: the panel stays active at its hidden value.
        play->cascadePending = Callings.HideCall.Call != RunBy::None;
        if (!play->cascadePending) Finished(play);
        HideCalls(deactivate);
      } else {
        deactivate();
      }
    } else {
      Finished(play);
    }
    // A cascade with children returns at its first wait, so the action then runs before the panel
    // is deactivated. Without a cascade the deactivation step has already run.
    if (action) action();
  };
}

engine::Tween AnimationBase::TweenFloat(const PlayRef& play, std::function<float()> get, std::function<void(float)> set,
                                        float end, float duration, engine::Ease ease, float delay) {
  // The play holds its tween, so the setter refers back weakly. A superseded tween is muted rather
  // than killed: it runs to its end, which is how its completion still comes.
  std::weak_ptr<Play> weak = play;
  return engine::Tweens::To(
             std::move(get),
             [weak, set = std::move(set)](float v) {
               auto p = weak.lock();
               if (p && !p->superseded) set(v);
             },
             end, duration)
      .SetTarget(this)
      .SetEase(ease)
      .SetDelay(delay)
      .SetUpdate(isTimeIndependent);
}

engine::Tween AnimationBase::TweenVector(const PlayRef& play, std::function<engine::Vector3()> get,
                                         std::function<void(engine::Vector3)> set, engine::Vector3 end, float duration,
                                         engine::Ease ease, float delay) {
  // Tweens made for one play share its flag, so a slide and a scale fall silent together.
  std::weak_ptr<Play> weak = play;
  return engine::Tweens::To(
             std::move(get),
             [weak, set = std::move(set)](engine::Vector3 v) {
               auto p = weak.lock();
               if (p && !p->superseded) set(v);
             },
             end, duration)
      .SetTarget(this)
      .SetEase(ease)
      .SetDelay(delay)
      .SetUpdate(isTimeIndependent);
}

// ---- Cascades ----

void AnimationBase::ShowCalls(Action OnComplete) {
  // Returning here, or on RunBy::None below, drops OnComplete without running it. A caller that
  // depends on it has to check both settings first, as HideCompletion does.
  if (!HasFlag(Callings.CallThis, Delays::Show)) return;
  switch (Callings.ShowCall.Call) {
    case RunBy::RunOneByOne: StartRoutine(ShowOneByOne(std::move(OnComplete))); break;
    case RunBy::RunAllAtOnce: StartRoutine(ShowAtOnce(std::move(OnComplete))); break;
    case RunBy::None: break;
  }
}

void AnimationBase::HideCalls(Action OnComplete) {
  if (!HasFlag(Callings.CallThis, Delays::Hide)) return;
  switch (Callings.HideCall.Call) {
    case RunBy::RunOneByOne: StartRoutine(HideOneByOne(std::move(OnComplete))); break;
    case RunBy::RunAllAtOnce: StartRoutine(HideAtOnce(std::move(OnComplete))); break;
    case RunBy::None: break;
  }
}

AnimationBase::Chain AnimationBase::CascadeChain() const {
  // Must be read before the routine's first wait, since gChain is set just for the length of a
  // child call. If panel 1 calls panel 2, the chain in 2 becomes {1, 2}, and a child entry for 1
  // is skipped.
  Chain chain = gChain ? *gChain : Chain{};
  chain.push_back(Id());
  return chain;
}

void AnimationBase::CallChild(AnimationBase* child, bool show, const Chain& chain) {
  if (!child) return;
  if (std::find(chain.begin(), chain.end(), child->Id()) != chain.end()) {
    engine::Log::Warning("AnimationBase: " + child->GetName() + " lists itself among its descendants; skipped");
    return;
  }
  // The chain lives in the calling routine, so the pointer is put back on both ways out, before
  // that routine can wait or end. Saving the outer value lets cascades nest.
  const Chain* outer = std::exchange(gChain, &chain);
  try {
    if (show) child->Show();
    else child->Hide();
  } catch (...) {
    gChain = outer;
    // One faulty child must not end the cascade for its siblings (nor its completion).
    if (engine::Engine::Exists()) engine::Engine::Current().ReportFault(child->TypeName(), std::current_exception());
    return;
  }
  gChain = outer;
}

// Starts one child per frame and does not wait for their tweens. With three children OnComplete
// runs three frames after the first call; a missing child still takes its frame.
engine::Routine AnimationBase::ShowAtOnce(Action OnComplete) {
  const Chain chain = CascadeChain();
  const auto children = ChildList;  // a copy: the list may change while this waits
  for (const auto& child : children) {
    CallChild(child.Get(), true, chain);
    co_await engine::NextFrame();
  }
  if (OnComplete) OnComplete();
}

engine::Routine AnimationBase::ShowOneByOne(Action OnComplete) {
  const Chain chain = CascadeChain();
  const auto children = ChildList;
  for (const auto& child : children) {
    AnimationBase* c = child.Get();
    if (!c) continue;
    CallChild(c, true, chain);
    // Taken before the wait, during which the child may be destroyed. Durations of 0.3 and 0.5
    // start the second child after 0.3 s and run OnComplete after 0.8 s, in real time whatever
    // isTimeIndependent says. Missing children take no time.
    const double wait = CascadeWait(c->ShowDuration);
    co_await engine::WaitRealSeconds(wait);
  }
  if (OnComplete) OnComplete();
}

engine::Routine AnimationBase::HideAtOnce(Action OnComplete) {
  const Chain chain = CascadeChain();
  const auto children = ChildList;
  for (const auto& child : children) {
    CallChild(child.Get(), false, chain);
    co_await engine::NextFrame();
  }
  if (OnComplete) OnComplete();
}

engine::Routine AnimationBase::HideOneByOne(Action OnComplete) {
  const Chain chain = CascadeChain();
  const auto children = ChildList;
  // Last child first, so panels shown as A, B, C are hidden as C, B, A.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    AnimationBase* c = it->Get();
    if (!c) continue;
    CallChild(c, false, chain);
    const double wait = CascadeWait(c->HideDuration);
    co_await engine::WaitRealSeconds(wait);
  }
  if (OnComplete) OnComplete();
}

// FromChild adds up the children's HideDuration, for a show as well: 0.2 and 0.3 give 0.5 s.
// Missing children add nothing. AddIn is not consulted here; that choice is left to the kind.
float AnimationBase::GetDelays() {
  if (!InitialDelay.InitialDelay) return 0.0f;
  // Tested before the empty list, so a fixed delay also works for a panel without children.
  if (InitialDelay.DelayValue == DelayFrom::StaticValue) return InitialDelay.StaticValue;
  if (ChildList.empty()) return 0.0f;
  if (InitialDelay.DelayValue == DelayFrom::FromChild) {
    float sum = 0.0f;
    for (const auto& child : ChildList)
      if (AnimationBase* c = child.Get()) sum += c->HideDuration;
    return sum;
  }
  return 0.0f;
}
