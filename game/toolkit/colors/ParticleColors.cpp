/*
 * Start gathers handles to the particle systems and SetColor walks them; before Start has run the
 * list is empty and SetColor changes nothing.
 */
#include "game/toolkit/colors/ParticleColors.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(ParticleColors);

void ParticleColors::Start() {
  particleSystems.clear();
  for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>()) particleSystems.emplace_back(p);
}

void ParticleColors::SetColor(engine::Color color) {
  for (auto& h : particleSystems) {
    engine::ParticleSystem* p = h.Get();
    if (!p) continue;
    p->startColor = color;
    // Replaces the colour just assigned, so the alpha passed by the caller is dropped for this
    // system.
    if (p->sceneObject().GetName() == "GlowTrail") p->startColor = color.WithAlpha(0.1372549f);
  }
}
