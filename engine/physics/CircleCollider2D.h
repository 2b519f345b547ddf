#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/scene/Declaration.h"

namespace engine {

// A circle of `radius` (local units, scaled by the larger of the transform's x and y scale)
// centred on `offset`.
class CircleCollider2D final : public Collider2D {
  GLOSSMEND_DECLARE(CircleCollider2D) { GLOSSMEND_MEMBERS(radius); }

 public:
  float radius = 0.5f;
  WorldShape2D worldShape() const override;
};

}  // namespace engine
