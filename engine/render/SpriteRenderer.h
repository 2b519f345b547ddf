#pragma once
// Draws a sprite at its object's transform. The colour multiplies the sprite's texels; its
// channels are kept as set (alpha may go below 0 or above 1) and clamped only when drawn.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Declaration.h"

namespace engine {

class SpriteRenderer : public Renderer {
  GLOSSMEND_DECLARE(SpriteRenderer) { GLOSSMEND_MEMBERS(sprite, color, flipX, flipY); }

 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // The sprite's quad through the transform; an empty box at the object's position without a
  // sprite.
  Bounds bounds() const override;
  // World-space corners of the drawn quad, in the order of the sprite's bottom-left, top-left,
  // top-right and bottom-right texels (a flipped sprite has them mirrored). False without a
  // sprite.
  bool WorldCorners(Vector3 out[4]) const;
};

}  // namespace engine
