#pragma once
// Base of the components that draw into the world: sprite renderers and mesh renderers.
// Renderers register with the rendering module while enabled; it sorts them by sortingOrder
// (then far to near, then registration order), draws them through every camera, and tells
// each object when its renderer enters or leaves the view (OnBecameVisible /
// OnBecameInvisible, to every component of the object).
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Declaration.h"

namespace engine {

class Material;

class Renderer : public Component {
  GLOSSMEND_DECLARE(Renderer) { GLOSSMEND_MEMBERS(sortingOrder).Field("material", &Renderer::sharedMaterial); }

 public:
  int sortingOrder = 0;

  // World-space axis-aligned bounds of what is drawn.
  virtual Bounds bounds() const = 0;
  // Seen by at least one enabled camera at the last render phase.
  bool isVisible() const { return visible_; }

  // The material as set in the scene (may be shared by several renderers).
  std::shared_ptr<Material> sharedMaterial;
  // This renderer's own material: on first use, a copy of sharedMaterial (or a default
  // material when none is set) replaces sharedMaterial for this renderer only, so changes
  // through it never reach other renderers.
  std::shared_ptr<Material> material();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderModule;
  bool visible_ = false;
  std::shared_ptr<Material> ownMaterial_;
};

}  // namespace engine
