#pragma once
// The base of every panel animation: a UI element that animates itself in (Show) and out
// (Hide) with one tween, fires start and completion events, cascades to child panels and is
// deactivated at the end of a hide. Each kind (DoDirectional, DoFade, DoFadeCanvas, DoFill,
// DoScale) animates one property; this class holds the shared settings and the sequence
// around the kind's tween.
//
// Callers drive panels only through Show and Hide (with or without an Action). The action runs
// once, when the panel's own tween completes. Overlapping calls do not cancel each other:
// every call's events and action still come. A later call in the opposite direction takes
// over the property, though: the earlier tween stops writing, and an earlier hide no longer
// deactivates a panel that has been shown again since.
//
// Lifetime: cascades are waiting routines owned by the panel; they end when its object is
// deactivated or destroyed. Tweens die with the panel's object. Children are held by handle.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

using Action = std::function<void()>;

// Bit set: both events = 3.
enum class EventTypes { None = 0, OnStart = 1, OnComplete = 2 };
enum class DelayFrom { None = 0, StaticValue = 1, FromChild = 2 };
// Bit set: both = 3.
enum class Delays { None = 0, Show = 1, Hide = 2 };
enum class RunBy { None = 0, RunAllAtOnce = 1, RunOneByOne = 2 };
enum class CallTime { None = 0, OnStart = 1, OnComplete = 2 };

inline bool HasFlag(EventTypes set, EventTypes flag) { return (static_cast<int>(set) & static_cast<int>(flag)) != 0; }
inline bool HasFlag(Delays set, Delays flag) { return (static_cast<int>(set) & static_cast<int>(flag)) != 0; }

struct DefineEvents {
  EventTypes AddEvents = EventTypes::None;  // which of the two lists fire
  engine::SceneEvent m_OnStart;
  engine::SceneEvent m_OnComplete;
  GLOSSMEND_DECLARE_RECORD(DefineEvents) { GLOSSMEND_MEMBERS(AddEvents, m_OnStart, m_OnComplete); }
};

struct InitialDelays {
  bool InitialDelay = false;  // the rule is on
  DelayFrom DelayValue = DelayFrom::None;
  Delays AddIn = Delays::None;  // directions in which some kinds add the delay
  float StaticValue = 0.3f;     // seconds
  GLOSSMEND_DECLARE_RECORD(InitialDelays) { GLOSSMEND_MEMBERS(InitialDelay, DelayValue, AddIn, StaticValue); }
};

struct OnCall {
  CallTime CallingTime = CallTime::None;
  RunBy Call = RunBy::None;
  GLOSSMEND_DECLARE_RECORD(OnCall) { GLOSSMEND_MEMBERS(CallingTime, Call); }
};

struct Calls {
  Delays CallThis = Delays::None;  // cascade on show (Show), on hide (Hide)
  OnCall ShowCall;
  OnCall HideCall;
  GLOSSMEND_DECLARE_RECORD(Calls) { GLOSSMEND_MEMBERS(CallThis, ShowCall, HideCall); }
};

class AnimationBase : public engine::Component {
  GLOSSMEND_DECLARE(AnimationBase) {
    GLOSSMEND_MEMBERS(ChildList, PlayOnEnable, DisableOnHide, InitialDelay, Callings, ShowDuration, HideDuration, Loops,
                      LoopType, ShowEase, HideEase, SelectShowEvents, SelectHideEvents, isTimeIndependent)
        .Method<void()>("Show", &AnimationBase::Show)
        .Method<void()>("Hide", &AnimationBase::Hide);
  }

 public:
  std::vector<engine::Handle<AnimationBase>> ChildList;
  bool PlayOnEnable = false;
  bool DisableOnHide = true;
  InitialDelays InitialDelay;
  Calls Callings;
  float ShowDuration = 0.3f;  // seconds; also the wait after this panel in a one-by-one show cascade
  float HideDuration = 0.3f;  // seconds; also its share of a parent's FromChild delay
  int Loops = 1;              // only the fill kind's show loops
  engine::LoopType LoopType = engine::LoopType::Restart;
  engine::Ease ShowEase = engine::Ease::Unset;
  engine::Ease HideEase = engine::Ease::Unset;
  DefineEvents SelectShowEvents;
  DefineEvents SelectHideEvents;
  bool isTimeIndependent = false;  // tweens and their delays run on real time

  void Awake() override {}
  // The same for every kind: the kind's own sequence is OnShow / OnHide.
  void Show() { OnShow({}); }
  void Hide() { OnHide({}); }
  void Show(Action action) { OnShow(std::move(action)); }
  void Hide(Action action) { OnHide(std::move(action)); }
  virtual void OnShow(Action action) = 0;
  virtual void OnHide(Action action) = 0;
  void OnEnable() override {}
  void OnDisable() override {}

  // The panel's own layout rectangle, looked up on each use (nullptr when missing; for this
  // call only).
  engine::RectTransform* rectTransform() const;

  // Start the show or hide cascade over ChildList; OnComplete runs when it ends.
  void ShowCalls(Action OnComplete);
  void HideCalls(Action OnComplete);

  // Cascade routines (owned by this panel).
  engine::Routine ShowAtOnce(Action OnComplete);
  engine::Routine ShowOneByOne(Action OnComplete);
  engine::Routine HideAtOnce(Action OnComplete);
  engine::Routine HideOneByOne(Action OnComplete);

  // The initial delay of the tween, in seconds.
  float GetDelays();

 protected:
  // One Show or Hide call while its tweens run. A later call in the other direction marks it
  // superseded: its tweens stop writing and its completion neither deactivates the panel nor
  // starts its completion-time cascade (its events and action still come).
  struct Play {
    bool show = true;
    bool superseded = false;
    bool cascadePending = false;  // a hide's completion-time cascade has yet to deactivate
    engine::Tween main;           // carries the completion; set by the kind once started
  };
  using PlayRef = std::shared_ptr<Play>;

  // The kinds' show and hide sequences, around the kind's own steps.
  // BeginShow: activates the object when it is not active itself; BeginHide does not. Both
  // supersede the calls in flight in the other direction and return the new call.
  PlayRef BeginShow();
  PlayRef BeginHide();
  // Start events and the start-time cascade.
  void ShowStarted();
  void HideStarted();
  // The completion callbacks of the main tween. `beforeDeactivate` runs just before the panel
  // is deactivated (the directional kind puts the panel back at its rest position).
  Action ShowCompletion(PlayRef play, Action action);
  Action HideCompletion(PlayRef play, Action action, Action beforeDeactivate = {});
  // Whether any show or hide of this panel other than `except` is still running.
  bool InFlight(const PlayRef& except = {});

  // Tweens of a property through a getter and a setter, targeted at this panel (they die with
  // its object), muted once `play` is superseded. Real time when isTimeIndependent.
  engine::Tween TweenFloat(const PlayRef& play, std::function<float()> get, std::function<void(float)> set, float end,
                           float duration, engine::Ease ease, float delay);
  engine::Tween TweenVector(const PlayRef& play, std::function<engine::Vector3()> get,
                            std::function<void(engine::Vector3)> set, engine::Vector3 end, float duration,
                            engine::Ease ease, float delay);

 private:
  PlayRef Begin(bool show);
  void Prune();
  void Finished(const PlayRef& play);
  // The panels whose cascades led to this one's, this one last: a cascade never calls one of
  // them again, so that a cycle in the child lists ends.
  using Chain = std::vector<engine::ObjectId>;
  Chain CascadeChain() const;
  // Shows or hides one child of a cascade; skips a missing child and one already in `chain`.
  static void CallChild(AnimationBase* child, bool show, const Chain& chain);

  std::vector<PlayRef> plays_;
};

// Seconds to wait for a child in a one-by-one cascade, as the float was written (0.1f is 0.1):
// NaN, infinite and negative lengths count as 0, so that a bad value set in a scene never
// leaves the cascade waiting for ever.
double CascadeWait(float seconds);
