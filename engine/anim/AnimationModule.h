#pragma once
// Animators (module order 40) run in the Tweens phase, after Update, waiting routines and
// tweens and before LateUpdate, in the order they were first enabled.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;

class AnimationModule final : public EngineModule {
 public:
  AnimationModule();
  ~AnimationModule() override;

  void Add(Animator& a);
  void RunPhase(FramePhase phase) override;

 private:
  std::vector<Handle<Animator>> animators_;
};

}  // namespace engine
