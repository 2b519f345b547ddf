#pragma once
// The tween library: value animations of UI elements, transforms, sprites and any value
// through a getter and a setter. Each call creates a playing tween from the property's value at
// the end of the delay to `end` over `duration` seconds, with the default ease (DefaultEase)
// in game time; see Tween.h for the settings and the timing rules. Without a running engine
// the calls return an empty handle and do nothing.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;
class SceneObject;
class SpriteRenderer;
class Transform;

class Tweens {
 public:
  // UI.
  static Tween AnchorPos(RectTransform& rt, Vector2 end, float duration);
  static Tween AnchorPosX(RectTransform& rt, float end, float duration);
  static Tween AnchorPosY(RectTransform& rt, float end, float duration);
  static Tween Fade(Graphic& graphic, float endAlpha, float duration);  // images, texts
  static Tween Fade(CanvasGroup& group, float endAlpha, float duration);
  static Tween ColorTo(Graphic& graphic, Color end, float duration);
  static Tween Fill(Image& image, float endAmount, float duration);  // clamped 0..1 as set

  // Transforms (the tween's target is the transform's scene object).
  static Tween Move(Transform& t, Vector3 end, float duration);
  static Tween MoveX(Transform& t, float end, float duration);
  static Tween MoveY(Transform& t, float end, float duration);
  static Tween LocalMove(Transform& t, Vector3 end, float duration);
  static Tween LocalMoveX(Transform& t, float end, float duration);
  static Tween LocalMoveY(Transform& t, float end, float duration);
  static Tween Scale(Transform& t, Vector3 end, float duration);
  static Tween Scale(Transform& t, float end, float duration);          // all three axes
  static Tween Rotate(Transform& t, Vector3 endEuler, float duration);  // degrees, world
  static Tween LocalRotate(Transform& t, Vector3 endEuler, float duration);

  // Sprites.
  static Tween Fade(SpriteRenderer& sprite, float endAlpha, float duration);
  static Tween ColorTo(SpriteRenderer& sprite, Color end, float duration);

  // Any value. No target unless SetTarget: such a tween lives until it completes or is killed.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

  // Kill every tween of a target (a component, or a scene object for its transform's tweens);
  // with `complete` each first jumps to its end and fires OnComplete. Returns how many.
  static int Kill(const Object& target, bool complete = false);
  static int Kill(const Transform& target, bool complete = false);
  static int KillById(const std::string& id, bool complete = false);
  static void KillAll();
  static int RestartById(const std::string& id);
  static bool IsTweening(const Object& target);

  // Restarts every scene tween (TweenAnimation) with `id` on `obj` (not its children): back to
  // its start value, its delay again, playing, its events fired again. Returns how many.
  static int Restart(SceneObject& obj, const std::string& id);
};

}  // namespace engine
