#pragma once
// A panel that scales up from zero to its design scale on show and down to zero on hide.
#include "engine/core/Math.h"
#include "game/toolkit/animation/AnimationBase.h"

class DoScale : public AnimationBase {
  GLOSSMEND_DECLARE(DoScale) { GLOSSMEND_MEMBERS(TargetScale); }

 public:
  engine::Vector3 TargetScale{1, 1, 1};  // the design scale, overwritten at creation

  void Awake() override;
  void OnShow(Action action) override;
  void OnHide(Action action) override;
  void OnEnable() override;
};
