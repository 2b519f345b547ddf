#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A box of `size` (local units, scaled by the transform) centred on `offset`.
class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size{1.0f, 1.0f};
  WorldShape2D worldShape() const override;
};

}  // namespace engine
