/*
 * Grows the object from zero to its design scale on show and shrinks it back on hide, each time
 * setting the starting scale directly before the main tween.
 */
#include "game/toolkit/animation/DoScale.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(DoScale);

using engine::Vector3;

// Must run before the first show, which sets the scale to zero; read after that, the design scale
// would be lost.
void DoScale::Awake() { TargetScale = transform().localScale(); }

void DoScale::OnEnable() {
  if (PlayOnEnable) Show();
}

void DoScale::OnShow(Action action) {
  PlayRef play = BeginShow();
  transform().SetLocalScale(Vector3::Zero());
  ShowStarted();
  const float delay = HasFlag(InitialDelay.AddIn, Delays::Show) ? GetDelays() : 0.0f;
  Action done = ShowCompletion(play, std::move(action));
  // These lambdas hold a plain this pointer with no liveness test, so the tween must not run on
  // after the component is gone.
  play->main = TweenVector(
                   play, [this] { return transform().localScale(); },
                   [this](Vector3 s) { transform().SetLocalScale(s); }, TargetScale, ShowDuration, ShowEase, delay)
                   .OnComplete(done);
}

void DoScale::OnHide(Action action) {
  PlayRef play = BeginHide();
  transform().SetLocalScale(TargetScale);
  HideStarted();
  Action done = HideCompletion(play, std::move(action));
  play->main =
      TweenVector(
          play, [this] { return transform().localScale(); }, [this](Vector3 s) { transform().SetLocalScale(s); },
          Vector3::Zero(), HideDuration, HideEase, GetDelays())
          .OnComplete(done);
}
