#pragma once
// Base of the 2D colliders. A collider belongs to the first Rigidbody2D on its object or a
// parent; without one it is a fixed collider that follows its transform (moved by code).
// Disabling the component, deactivating its object or destroying it ends its contacts (the
// other side gets its exit callback after the next fixed step or at the end of the frame).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Physics2DModule;

// A collider's shape in world space: a convex polygon (boxes) or a circle.
struct WorldShape2D {
  bool circle = false;
  Vector2 center;               // circles
  float radius = 0.0f;          // circles
  std::vector<Vector2> points;  // polygons, counter-clockwise
  bool Contains(Vector2 p) const;
};

class Collider2D : public Component {
  GLOSSMEND_DECLARE(Collider2D) { GLOSSMEND_MEMBERS(offset, isTrigger); }

 public:
  Vector2 offset{0.0f, 0.0f};  // in the object's local space
  bool isTrigger = false;

  // The rigid body this collider moves with (nullptr for a fixed collider).
  Rigidbody2D* attachedRigidbody() const;
  bool OverlapPoint(Vector2 worldPoint) const;
  virtual WorldShape2D worldShape() const { return {}; }  // BoxCollider2D, CircleCollider2D

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2DModule;
  // The Box2D shape last built, in the holding body's space; rebuilt when it changes.
  struct Built {
    bool circle = false;
    Vector2 center;
    Vector2 half;  // boxes
    float angle = 0.0f;
    float radius = 0.0f;
    bool trigger = false;
  };
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;      // the fixed body when no rigid body holds it
  Rigidbody2D* holder_ = nullptr;  // the rigid body whose Box2D body holds fixture_
  Built built_;
};

}  // namespace engine
