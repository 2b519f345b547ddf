#pragma once
// Particle systems (module order 45): simulated in the Tweens phase (after the animators),
// drawn in the Render phase in ascending sortingOrder.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class ParticleSystem;

class ParticleModule final : public EngineModule {
 public:
  ParticleModule();
  ~ParticleModule() override;

  void Add(ParticleSystem& p);
  void RunPhase(FramePhase phase) override;

 private:
  std::vector<Handle<ParticleSystem>> systems_;
};

}  // namespace engine
