#pragma once
// A talking character: plays a random "Talking_<n>" state (1 <= n < rangeValue), once or, with
// PlayInLoop, one after another for ever, each for its state's length in game time.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {
class Animator;
}

class NPCAnimator : public engine::Component {
  GLOSSMEND_DECLARE(NPCAnimator) {
    GLOSSMEND_MEMBERS(animator, rangeValue, PlayInLoop, PlayRandAnimation, PlayAnimation, ResetAnimator);
  }

 public:
  engine::Handle<engine::Animator> animator;  // the one on this object when not set
  int rangeValue = 2;                         // exclusive upper bound of the state number
  bool PlayInLoop = false;

  void Start() override;
  void PlayRandAnimation();
  void PlayAnimation(int index);
  void ResetAnimator();

 private:
  engine::Routine PlayRandomAnimation();
};
