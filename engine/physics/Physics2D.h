#pragma once
// 2D physics queries and settings over the running engine's world.
//
// Contacts: after each fixed step every component (enabled or not) on both objects of a pair
// gets OnTriggerEnter2D / OnCollisionEnter2D in the first step of a contact, ...Stay2D in every
// later step, and ...Exit2D in the first step after it ends; exits come first, then enters,
// then stays. A destroyed or inactive object gets none. Box2D only makes contacts when a body
// is dynamic, so trigger pairs of colliders that are not dynamic (fixed colliders moved by
// code, kinematic bodies) are found by our own overlap pass over the same Box2D shapes; those
// pairs give trigger callbacks only, never collisions, and fixed colliders of one branch of the
// hierarchy (an object and its descendants, no rigid body) are never paired.
//
// Pointer: the collider under the pointer when it goes down (its object's enabled components)
// gets OnMouseDown, then OnMouseDrag in every later frame while held, and OnMouseUp when
// released, wherever the pointer is then. With several colliders under the pointer the one
// nearest the camera (smallest z) wins. Objects on layer 2 ("Ignore Raycast") are skipped.
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0.0f;
  float fraction = 0.0f;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

  static Vector2 gravity();  // (0, -9.81) by default
  static void SetGravity(Vector2 g);

  // Enabled colliders of active objects whose shape holds the point (edges included).
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
  // Nearest collider along the ray; a collider that holds the origin is hit at distance 0.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              int layerMask = DefaultRaycastLayers);

  // Screen (pixels, origin bottom-left) to world conversion for pointer events. The default
  // goes through the main camera onto the plane z = 0 (screen pixels as they are when there is
  // no camera); tests and tools may replace it (an empty function restores it).
  static void SetScreenToWorld(std::function<Vector2(Vector2)> convert);
  static Vector2 ScreenToWorld(Vector2 screen);
};

}  // namespace engine
