/*
 * Fades one image between alpha 0 and the stored shown alpha. Show and hide take the same path: a
 * play record from the base class, a very short tween to the starting alpha, the started notice,
 * then the main tween, whose end runs the wrapped caller action. Awake must settle orignalAlpha
 * first, since both directions read it.
 */
#include "game/toolkit/animation/DoFade.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"

GLOSSMEND_DEFINE(DoFade);

namespace {
// The reset before the main tween: short enough to land within the first frame.
constexpr float kResetSeconds = 0.01f;
}  // namespace

void DoFade::Awake() {
  // With a stored alpha of 1 and an image copied mid-fade at 0.2, the image returns to 1 before
  // the read below, so 0.2 is not taken as the shown alpha.
  if (orignalAlpha > 0.0f && FadeObject) FadeObject->SetAlpha(orignalAlpha);
  if (!FadeObject) FadeObject = GetComponent<engine::Image>();
  if (FadeObject) orignalAlpha = FadeObject->alpha();
  for (const auto& child : ChildList)
    if (child) child->sceneObject().SetActive(false);
}

void DoFade::OnEnable() {
  if (PlayOnEnable) Show();
}

void DoFade::OnShow(Action action) {
  engine::Log::Info("Show Called");
  PlayRef play = BeginShow();
  engine::Handle<engine::Image> img = FadeObject;
  // The handle is captured by value and tested on each call, because the image may be gone while
  // the tween still runs.
  auto get = [img] { return img ? img->alpha() : 0.0f; };
  auto set = [img](float a) {
    if (img) img->SetAlpha(a);
  };
  TweenFloat(play, get, set, 0.0f, kResetSeconds, engine::Ease::Unset, 0.0f);
  ShowStarted();
  const float delay = HasFlag(InitialDelay.AddIn, Delays::Show) ? GetDelays() : 0.0f;
  Action done = ShowCompletion(play, std::move(action));
  play->main = TweenFloat(play, get, set, orignalAlpha, ShowDuration, ShowEase, delay).OnComplete(done);
}

void DoFade::OnHide(Action action) {
  engine::Log::Info("Hide Called");
  PlayRef play = BeginHide();
  engine::Handle<engine::Image> img = FadeObject;
  auto get = [img] { return img ? img->alpha() : 0.0f; };
  auto set = [img](float a) {
    if (img) img->SetAlpha(a);
  };
  TweenFloat(play, get, set, orignalAlpha, kResetSeconds, engine::Ease::Unset, 0.0f);
  HideStarted();
  Action done = HideCompletion(play, std::move(action));
  play->main = TweenFloat(play, get, set, 0.0f, HideDuration, HideEase, GetDelays()).OnComplete(done);
}
