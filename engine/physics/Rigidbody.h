#pragma once
// The 3D rigid body, as far as scenes and scripts use it: its freeze flags. 3D bodies are not
// simulated (the game's motion is 2D); scripts still read and set the flags.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {

enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

class Rigidbody : public Component {
  GLOSSMEND_DECLARE(Rigidbody) { GLOSSMEND_MEMBERS(constraints); }

 public:
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
};

}  // namespace engine
