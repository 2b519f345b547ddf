#include "game/toolkit/behaviours/NPCAnimator.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(NPCAnimator);

void NPCAnimator::Start() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void NPCAnimator::PlayRandAnimation() { StartRoutine(PlayRandomAnimation()); }

void NPCAnimator::PlayAnimation(int index) {
  if (!animator) return;
  animator->SetBool("NextClicked", false);
  animator->Play("Talking_" + std::to_string(index));
}

void NPCAnimator::ResetAnimator() {
  if (animator) animator->SetBool("NextClicked", true);
}

engine::Routine NPCAnimator::PlayRandomAnimation() {
  while (true) {
    // Below 2 there is no valid number: the random range then gives 1, "Talking_1".
    PlayAnimation(engine::Random::Range(1, rangeValue));
    if (!PlayInLoop) co_return;
    double length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0;
    // A zero, negative or NaN length waits one frame: the loop goes on without spinning.
    if (!(length > 0.0)) length = 0.0;
    co_await engine::WaitSeconds(length);
  }
}
