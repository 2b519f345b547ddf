/*
 * Turns the sprite's local bounds into four world-space corners, from which the axis-aligned world
 * bounds are grown.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_DEFINE(SpriteRenderer);

bool SpriteRenderer::WorldCorners(Vector3 out[4]) const {
  if (!sprite) return false;
  Bounds b = sprite->bounds();
  Vector3 mn = b.min(), mx = b.max();
  // Flipping mirrors the quad around the pivot; the corners keep their texture coordinates.
  float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
  const Transform& t = transform();
  out[0] = t.TransformPoint({sx * mn.x, sy * mn.y, 0});
  out[1] = t.TransformPoint({sx * mn.x, sy * mx.y, 0});
  out[2] = t.TransformPoint({sx * mx.x, sy * mx.y, 0});
  out[3] = t.TransformPoint({sx * mx.x, sy * mn.y, 0});
  return true;
}

Bounds SpriteRenderer::bounds() const {
  Vector3 c[4];
  if (!WorldCorners(c)) return Bounds(transform().position(), {});
  // Starts as a point at the first corner; starting from a box at the origin would stretch the
  // bounds to include the origin.
  Bounds b(c[0], {});
  for (int i = 1; i < 4; ++i) b.Encapsulate(c[i]);
  return b;
}

}  // namespace engine
