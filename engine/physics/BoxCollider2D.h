#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/scene/Declaration.h"

namespace engine {

// A box of `size` (local units, scaled by the transform) centred on `offset`.
class BoxCollider2D final : public Collider2D {
  GLOSSMEND_DECLARE(BoxCollider2D) { GLOSSMEND_MEMBERS(size); }

 public:
  Vector2 size{1.0f, 1.0f};
  WorldShape2D worldShape() const override;
};

}  // namespace engine
