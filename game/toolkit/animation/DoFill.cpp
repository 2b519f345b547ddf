/*
 * Drives an image's fill amount up on show and down on hide. Each direction sets its starting fill
 * directly, announces the start, then hands the base class a main tween that ends with the wrapped
 * caller action.
 */
#include "game/toolkit/animation/DoFill.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"

GLOSSMEND_DEFINE(DoFill);

void DoFill::Awake() { image = GetComponent<engine::Image>(); }

void DoFill::OnEnable() {
  if (PlayOnEnable) Show();
}

void DoFill::OnShow(Action action) {
  PlayRef play = BeginShow();
  engine::Handle<engine::Image> img = image;
  // Written at once, without a reset tween, so the fill is already 0 while the delay runs.
  if (img) img->SetFillAmount(0.0f);
  ShowStarted();
  const float delay = HasFlag(InitialDelay.AddIn, Delays::Show) ? GetDelays() : 0.0f;
  Action done = ShowCompletion(play, std::move(action));
  // Without an image the tween is still created, reading 0 and writing nothing, so its completion
  // stays attached. Loops apply to this direction only.
  play->main = TweenFloat(
                   play, [img] { return img ? img->fillAmount() : 0.0f; },
                   [img](float v) {
                     if (img) img->SetFillAmount(v);
                   },
                   1.0f, ShowDuration, ShowEase, delay)
                   .SetLoops(Loops, LoopType)
                   .OnComplete(done);
}

void DoFill::OnHide(Action action) {
  PlayRef play = BeginHide();
  engine::Handle<engine::Image> img = image;
  if (img) img->SetFillAmount(1.0f);
  HideStarted();
  Action done = HideCompletion(play, std::move(action));
  play->main = TweenFloat(
                   play, [img] { return img ? img->fillAmount() : 0.0f; },
                   [img](float v) {
                     if (img) img->SetFillAmount(v);
                   },
                   0.0f, HideDuration, HideEase, GetDelays())
                   .OnComplete(done);
}
