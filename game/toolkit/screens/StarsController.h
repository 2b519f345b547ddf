#pragma once
// One star of a result panel: invisible until its delay has passed (real time), then grows from
// nothing to its design size while turning about the screen axis. Plays once per component life.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {
class Image;
}

class StarsController : public engine::Component {
  GLOSSMEND_DECLARE(StarsController) { GLOSSMEND_MEMBERS(duration, delay, numberOfRotations, targetRotation); }

 public:
  float duration = 1.0f;  // real seconds of the grow-and-spin
  float delay = 0.0f;     // real seconds before the star shows
  int numberOfRotations = 1;
  engine::Vector3 targetRotation{0, 0, 360};  // Euler degrees, applied at the very end
  engine::Vector3 initialScale{0, 0, 0};
  engine::Vector3 targetScale{1, 1, 1};  // taken from the star's own scale when it starts

  engine::Image* image() const;  // on the star's own object; for this call only

  void Start() override;
  engine::Routine AnimateStar();
};
