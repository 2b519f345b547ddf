/*
 * Keeps handles to the particle systems and serves two phases of a frame: Tweens advances the live
 * ones, Render draws them. Systems join through Add, which they call themselves when enabled,
 * played or told to emit, and a handle leaves once its object is gone.
 */
#include "engine/anim/ParticleModule.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"

namespace engine {

namespace {
[[maybe_unused]] const bool kRegistered =
    (RegisterEngineModule(45, [] { return std::make_unique<ParticleModule>(); }), true);
}  // namespace

ParticleModule::ParticleModule() = default;
ParticleModule::~ParticleModule() {}

void ParticleModule::Add(ParticleSystem& p) {
  Handle<ParticleSystem> h(&p);
  if (std::find(systems_.begin(), systems_.end(), h) == systems_.end()) systems_.push_back(h);
}

void ParticleModule::RunPhase(FramePhase phase) {
  if (phase != FramePhase::Tweens && phase != FramePhase::Render) return;
  std::erase_if(systems_, [](const Handle<ParticleSystem>& h) { return !h; });
  std::vector<ParticleSystem*> live;
  // A disabled system is passed over but keeps its handle, so it resumes without another Add.
  for (auto& h : systems_)
    if (ParticleSystem* p = h.Get(); p && !p->IsDestroying() && p->isActiveAndEnabled()) live.push_back(p);
  if (phase == FramePhase::Tweens) {
    const TimeState& t = Engine::Current().time();
    for (ParticleSystem* p : live) p->Simulate(p->useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    return;
  }
  // Stable, so systems with equal sortingOrder are drawn in the order they were added.
  std::stable_sort(live.begin(), live.end(),
                   [](const ParticleSystem* a, const ParticleSystem* b) { return a->sortingOrder < b->sortingOrder; });
  for (ParticleSystem* p : live) p->Draw();
}

}  // namespace engine
