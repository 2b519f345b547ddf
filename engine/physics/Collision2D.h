#pragma once
// What a 2D collision callback receives. Seen from the receiving object: `otherCollider` is its
// own collider, `collider` the one it touched. Pointers are valid for the call only; `collider`
// is nullptr in an exit whose other collider is already gone.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

struct ContactPoint2D {
  Vector2 point;   // world space
  Vector2 normal;  // from the other collider towards the receiving one
};

struct Collision2D {
  Collider2D* collider = nullptr;       // the other object's collider
  Collider2D* otherCollider = nullptr;  // the receiving object's collider
  Rigidbody2D* rigidbody = nullptr;     // attached to `collider`, if any
  Rigidbody2D* otherRigidbody = nullptr;
  SceneObject* sceneObject = nullptr;    // `collider`'s object
  Transform* transform = nullptr;        // `collider`'s transform
  Vector2 relativeVelocity;              // the other's velocity minus the receiver's
  std::vector<ContactPoint2D> contacts;  // empty in an exit
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
