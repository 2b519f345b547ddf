#pragma once
// Recolours a group of particle systems: the active ones on this object and its children,
// collected once before the first frame.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {
class ParticleSystem;
}

class ParticleColors : public engine::Component {
  GLOSSMEND_DECLARE(ParticleColors) {}

 public:
  std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;

  void Start() override;
  // Start colour of every system; a system whose object is named "GlowTrail" gets it at
  // alpha 35/255.
  void SetColor(engine::Color color);
};
