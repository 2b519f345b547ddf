/*
 * Builds one tween from the component's scene fields and keeps its handle in tween_. Awake creates
 * it, and Play and Restart create it again if it is no longer active. The tween is not freed when
 * it completes, which lets it be restarted later. Its start and completion are passed on to the
 * component's own events.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Ties each member to the name the registry knows it by; a new Ease member needs an entry here as
// well.
GLOSSMEND_ENUM(Ease, "Ease", {{"Unset", Ease::Unset},           {"Linear", Ease::Linear},
                              {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
                              {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
                              {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
                              {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
                              {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
                              {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
                              {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
                              {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
                              {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
                              {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
                              {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
                              {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
                              {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
                              {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
                              {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce}});

// The macro names its variable after the source line, so two uses cannot share a line.
GLOSSMEND_ENUM(LoopType, "LoopType",
               {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});

GLOSSMEND_ENUM(TweenAnimation::Kind, "TweenAnimation.Kind",
               {{"AnchorPos", TweenAnimation::Kind::AnchorPos},
                {"Move", TweenAnimation::Kind::Move},
                {"LocalMove", TweenAnimation::Kind::LocalMove},
                {"Scale", TweenAnimation::Kind::Scale},
                {"Rotate", TweenAnimation::Kind::Rotate},
                {"LocalRotate", TweenAnimation::Kind::LocalRotate},
                {"Fade", TweenAnimation::Kind::Fade},
                {"Color", TweenAnimation::Kind::Color},
                {"Fill", TweenAnimation::Kind::Fill}});

GLOSSMEND_DEFINE(TweenAnimation);

void TweenAnimation::Awake() {
  // Play or Restart may have run before Awake and already made the tween; a second one would
  // animate the same property.
  if (!tween_.IsActive()) CreateTween();
}

// The target may be another object that lives on, so the tween has to be ended here. Without
// `complete` it stops where it is and onComplete does not fire.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

// Picks the tween for animationType, then applies the shared settings. Callers check first that
// tween_ is not active, so no running tween is lost when it is overwritten.
void TweenAnimation::CreateTween() {
  // A target set in the scene but gone since animates nothing (not this object instead).
  if (!target && target.Id().index != 0) return;
  // A target that was never set has index 0 and falls back to the component's own object.
  SceneObject* obj = target ? target.Get() : &sceneObject();
  // Stays a dead handle when the needed component is missing, which the check after the switch
  // relies on.
  Tween t;
  auto missing = [&](const char* what) {
    Log::Warning("TweenAnimation: {0} has no {1} to animate", obj->GetName(), what);
  };
  switch (animationType) {
    case Kind::AnchorPos:
      if (auto* rt = obj->GetComponent<RectTransform>()) t = Tweens::AnchorPos(*rt, endValueV3.XY(), duration);
      else missing("RectTransform");
      break;
    case Kind::Move: t = Tweens::Move(obj->transform(), endValueV3, duration); break;
    case Kind::LocalMove: t = Tweens::LocalMove(obj->transform(), endValueV3, duration); break;
    case Kind::Scale: t = Tweens::Scale(obj->transform(), endValueV3, duration); break;
    case Kind::Rotate: t = Tweens::Rotate(obj->transform(), endValueV3, duration); break;
    case Kind::LocalRotate: t = Tweens::LocalRotate(obj->transform(), endValueV3, duration); break;
    // The first component found wins: an object with both a Graphic and a CanvasGroup fades just
    // the Graphic.
    case Kind::Fade:
      if (auto* g = obj->GetComponent<Graphic>()) t = Tweens::Fade(*g, endValueFloat, duration);
      else if (auto* cg = obj->GetComponent<CanvasGroup>()) t = Tweens::Fade(*cg, endValueFloat, duration);
      else if (auto* sr = obj->GetComponent<SpriteRenderer>()) t = Tweens::Fade(*sr, endValueFloat, duration);
      else missing("Graphic, CanvasGroup or SpriteRenderer");
      break;
    case Kind::Color:
      if (auto* g = obj->GetComponent<Graphic>()) t = Tweens::ColorTo(*g, endValueColor, duration);
      else if (auto* sr = obj->GetComponent<SpriteRenderer>()) t = Tweens::ColorTo(*sr, endValueColor, duration);
      else missing("Graphic or SpriteRenderer");
      break;
    case Kind::Fill:
      if (auto* img = obj->GetComponent<Image>()) t = Tweens::Fill(*img, endValueFloat, duration);
      else missing("Image");
      break;
  }
  if (!t.IsActive()) return;
  // The callbacks hold a handle and not `this`, so they do nothing once the component is gone.
  Handle<TweenAnimation> self(this);
  // SetRelative has no effect on a started tween, so it must be applied here, right after
  // creation. With delay 0.5, duration 1 and 2 loops, onComplete fires after 0.5 + 1 * 2 = 2.5
  // seconds.
  t.SetDelay(delay)
      .SetEase(easeType)
      .SetLoops(loops, loopType)
      .SetUpdate(ignoreTimeScale)
      .SetId(id)
      .SetRelative(isRelative)
      .SetAutoKill(false)
      .OnStart([self] {
        if (auto* a = self.Get()) a->onStart.Invoke();
      })
      .OnComplete([self] {
        if (auto* a = self.Get()) a->onComplete.Invoke();
      });
  // A new tween plays by itself; pausing it in the same call holds it until Play or Restart.
  if (!autoPlay) t.Pause();
  tween_ = t;
}

// Plays from the beginning, delay included, even when autoPlay is off. If no tween could be
// created, the handle is still dead and the call does nothing.
void TweenAnimation::Restart() {
  if (!tween_.IsActive()) CreateTween();
  tween_.Restart(true);
}

// Resumes a paused tween or rebuilds a killed one, but leaves a completed one at its end.
void TweenAnimation::Play() {
  if (!tween_.IsActive()) CreateTween();
  tween_.Play();
}

void TweenAnimation::Pause() { tween_.Pause(); }
// The tween stays alive after this, so Restart can run it again.
void TweenAnimation::Complete() { tween_.Complete(); }
// The next Play or Restart builds a new tween from the field values of that moment.
void TweenAnimation::Kill() { tween_.Kill(); }
// Goes by this component's own scene object, not `target`, and does not rebuild a killed tween_ as
// Restart does.
void TweenAnimation::RestartById(const std::string& tweenId) { Tweens::Restart(sceneObject(), tweenId); }

}  // namespace engine
