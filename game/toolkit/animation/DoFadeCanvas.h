#pragma once
// A panel that fades the alpha of a whole group of UI elements (a canvas group) in and out.
// The shown alpha is the group's alpha at creation. The children listed start deactivated.
#include "engine/core/Object.h"
#include "game/toolkit/animation/AnimationBase.h"

namespace engine {
class CanvasGroup;
}

class DoFadeCanvas : public AnimationBase {
  GLOSSMEND_DECLARE(DoFadeCanvas) { GLOSSMEND_MEMBERS(FadeObject, orignalAlpha); }

 public:
  engine::Handle<engine::CanvasGroup> FadeObject;  // set in the scene, or the group on this object
  float orignalAlpha = 1.0f;                       // the shown alpha

  void Awake() override;
  void OnShow(Action action) override;
  void OnHide(Action action) override;
  void OnEnable() override;
};
