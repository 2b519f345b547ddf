#pragma once
// A tween set up in the editor: kind, end value, duration, delay, ease, loops, id, autoplay,
// time mode, and scene-bound start and completion events. Its tween is made when the component
// is created (playing with autoPlay, else paused) and is not freed when it completes, so that
// Restart (or Tweens::Restart(obj, id)) can run it again from its start value.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenAnimation : public Component {
  GLOSSMEND_DECLARE(TweenAnimation) {
    GLOSSMEND_MEMBERS(animationType, target, endValueFloat, endValueV3, endValueColor, duration, delay, easeType, loops,
                      loopType, id, autoPlay, ignoreTimeScale, isRelative, onStart, onComplete, Restart, Play, Pause,
                      Complete, Kill, RestartById);
  }

 public:
  enum class Kind { AnchorPos, Move, LocalMove, Scale, Rotate, LocalRotate, Fade, Color, Fill };

  Kind animationType = Kind::Move;
  // The object animated; empty: this component's object. Fade takes its image or text, else
  // its canvas group, else its sprite renderer; Color its image or text, else its sprite
  // renderer; Fill its image; AnchorPos its rect transform.
  Handle<SceneObject> target;
  float endValueFloat = 0.0f;            // Fade, Fill
  Vector3 endValueV3;                    // AnchorPos (x, y), Move, LocalMove, Scale, Rotate
  Color endValueColor = Color::White();  // Color
  float duration = 1.0f;
  float delay = 0.0f;
  Ease easeType = Ease::Unset;  // the library default
  int loops = 1;                // -1: forever
  LoopType loopType = LoopType::Restart;
  std::string id;
  bool autoPlay = true;
  bool ignoreTimeScale = false;
  bool isRelative = false;
  SceneEvent onStart;
  SceneEvent onComplete;

  void Awake() override;
  void OnDestroy() override;

  // Scene-callable.
  void Restart();  // makes the tween first when it has none (e.g. after a kill)
  void Play();
  void Pause();
  void Complete();
  void Kill();
  void RestartById(const std::string& tweenId);  // every scene tween with that id on this object

  Tween tween() const { return tween_; }

 private:
  void CreateTween();
  Tween tween_;
};

}  // namespace engine
