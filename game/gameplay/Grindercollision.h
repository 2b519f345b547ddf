#pragma once
// The grinder: each entry into a dent (tag "Dents") fades the dent's rust look and the rust
// spots "rust" and "rust1" a step; a dent that has faded out is ground off, and the fourth
// ground-off dent finishes tool 7. The grinder has to be moved off and on again to grind further.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class Grindercollision : public engine::Component {
  GLOSSMEND_DECLARE(Grindercollision) {}

 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;
};
