#pragma once
// A panel that fades a UI image's alpha in and out. The shown alpha is the stored orignalAlpha
// when it is above 0 (an element copied from a live one), else the image's alpha at creation.
// The children listed start deactivated.
#include "engine/core/Object.h"
#include "game/toolkit/animation/AnimationBase.h"

namespace engine {
class Image;
}

class DoFade : public AnimationBase {
  GLOSSMEND_DECLARE(DoFade) { GLOSSMEND_MEMBERS(FadeObject, orignalAlpha); }

 public:
  engine::Handle<engine::Image> FadeObject;  // set in the scene, or the image on this object
  float orignalAlpha = 0.0f;                 // the shown alpha

  void Awake() override;
  void OnShow(Action action) override;
  void OnHide(Action action) override;
  void OnEnable() override;
};
