#pragma once
// A panel that runs a UI image's fill amount from 0 to 1 on show (looping Loops times with
// LoopType) and from 1 to 0 on hide.
#include "engine/core/Object.h"
#include "game/toolkit/animation/AnimationBase.h"

namespace engine {
class Image;
}

class DoFill : public AnimationBase {
  GLOSSMEND_DECLARE(DoFill) {}

 public:
  engine::Handle<engine::Image> image;  // the image on this object, found at creation

  void Awake() override;
  void OnShow(Action action) override;
  void OnHide(Action action) override;
  void OnEnable() override;
};
