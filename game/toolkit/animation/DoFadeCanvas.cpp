/*
 * Fades a canvas group between alpha 0 and the alpha it had in Awake. Each direction opens a play
 * record, tweens briefly to its starting alpha, announces the start and then runs the main tween,
 * which carries the wrapped caller action as its completion.
 */
#include "game/toolkit/animation/DoFadeCanvas.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

GLOSSMEND_DEFINE(DoFadeCanvas);

namespace {
constexpr float kResetSeconds = 0.01f;
}  // namespace

void DoFadeCanvas::Awake() {
  if (!FadeObject) FadeObject = GetComponent<engine::CanvasGroup>();
  // Replaces whatever alpha was stored, so the group must stand at its shown alpha when this runs;
  // a group at 0 here would fade from 0 to 0.
  if (FadeObject) orignalAlpha = FadeObject->alpha;
  for (const auto& child : ChildList)
    if (child) child->sceneObject().SetActive(false);
}

void DoFadeCanvas::OnEnable() {
  if (PlayOnEnable) Show();
}

void DoFadeCanvas::OnShow(Action action) {
  engine::Log::Info("Show Called: " + GetName());
  PlayRef play = BeginShow();
  engine::Handle<engine::CanvasGroup> group = FadeObject;
  // A group that no longer exists reads as 0 and ignores writes, so a tween that outlives it does
  // no harm to its memory.
  auto get = [group] { return group ? group->alpha : 0.0f; };
  auto set = [group](float a) {
    if (group) group->alpha = a;
  };
  TweenFloat(play, get, set, 0.0f, kResetSeconds, engine::Ease::Unset, 0.0f);
  ShowStarted();
  Action done = ShowCompletion(play, std::move(action));
  // The completion hangs on this tween and not on the reset, so the caller's action waits for the
  // delay and the full fade.
  play->main = TweenFloat(play, get, set, orignalAlpha, ShowDuration, ShowEase, GetDelays()).OnComplete(done);
}

void DoFadeCanvas::OnHide(Action action) {
  engine::Log::Info("Hide Called: " + GetName());
  PlayRef play = BeginHide();
  engine::Handle<engine::CanvasGroup> group = FadeObject;
  auto get = [group] { return group ? group->alpha : 0.0f; };
  auto set = [group](float a) {
    if (group) group->alpha = a;
  };
  TweenFloat(play, get, set, orignalAlpha, kResetSeconds, engine::Ease::Unset, 0.0f);
  HideStarted();
  Action done = HideCompletion(play, std::move(action));
  play->main = TweenFloat(play, get, set, 0.0f, HideDuration, HideEase, GetDelays()).OnComplete(done);
}
