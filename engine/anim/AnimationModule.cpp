/*
 * Registers the module that drives animators. Each one joins the list through Add when it is
 * enabled, and the Tweens phase advances those that are active, with scaled or unscaled frame
 * time.
 */
#include "engine/anim/AnimationModule.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

namespace {
[[maybe_unused]] const bool kRegistered =
    (RegisterEngineModule(40, [] { return std::make_unique<AnimationModule>(); }), true);
}  // namespace

AnimationModule::AnimationModule() {
  AnimationClip::RegisterLoader();
  AnimatorController::RegisterLoader();
}

AnimationModule::~AnimationModule() {}

// Called on every enable, so a repeat must not add a second entry, which would advance the
// animator twice a frame.
void AnimationModule::Add(Animator& a) {
  Handle<Animator> h(&a);
  if (std::find(animators_.begin(), animators_.end(), h) == animators_.end()) animators_.push_back(h);
}

void AnimationModule::RunPhase(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
  const TimeState& t = Engine::Current().time();
  // Walks a copy, because event receivers run inside Advance and may enable another animator,
  // which grows animators_ during the loop.
  for (auto& h : std::vector<Handle<Animator>>(animators_)) {
    Animator* a = h.Get();
    if (!a || a->IsDestroying() || !a->isActiveAndEnabled()) continue;
    const double dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
    Engine::Current().CallHook(*a, "Animator", [&] { a->Advance(dt); });
  }
}

}  // namespace engine
