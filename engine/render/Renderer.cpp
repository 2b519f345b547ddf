/*
 * Enabling and disabling enters the renderer in the running engine's RenderModule and withdraws
 * it, and material() makes a private copy of the shared material on demand.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_DEFINE(Renderer);

std::shared_ptr<Material> Renderer::material() {
  // Assigning another sharedMaterial later makes this comparison fail, so the next call copies
  // afresh from the new one.
  if (!ownMaterial_ || sharedMaterial != ownMaterial_) {
    ownMaterial_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    if (sharedMaterial) ownMaterial_->name = sharedMaterial->name + " (Instance)";
    sharedMaterial = ownMaterial_;
  }
  return ownMaterial_;
}

void Renderer::OnEnable() {
  if (auto* m = Engine::FindModule<RenderModule>()) m->Add(this);
}

void Renderer::OnDisable() {
  if (auto* m = Engine::FindModule<RenderModule>()) m->Remove(this);
}

}  // namespace engine
