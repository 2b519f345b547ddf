#pragma once
// The blower: each leaf (tag "Leafs") it touches falls away under physics; the sixth finishes
// tool 5.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class Level5Collision : public engine::Component {
  GLOSSMEND_DECLARE(Level5Collision) {}

 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
