#pragma once
// A 2D rigid body. Dynamic bodies fall under gravity × gravityScale and are moved by the
// simulation (their transform follows after each fixed step); kinematic bodies move only by
// their velocity or by code; static bodies do not move. Colliders on the object and on
// children without a rigid body of their own move with it, also when the body is added at run
// time to an object that already has colliders. Moving the transform by code teleports the
// body before the next step.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class b2Body;

namespace engine {

class Physics2DModule;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

enum class RigidbodyConstraints2D : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
inline bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
  GLOSSMEND_DECLARE(Rigidbody2D) { GLOSSMEND_MEMBERS(bodyType, mass, gravityScale, drag, angularDrag, constraints); }

 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1.0f;
  float gravityScale = 1.0f;
  float drag = 0.0f;          // linear damping
  float angularDrag = 0.05f;  // angular damping
  RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool k) { bodyType = k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

  Vector2 velocity() const;  // world units per second
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  Vector2 position() const;  // the body's world position (the transform's before the first step)
  float rotation() const;    // degrees
  // Teleports the body before the next step (the transform follows after it).
  void MovePosition(Vector2 p);
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2DModule;
  b2Body* body_ = nullptr;
  uint64_t writtenVersion_ = 0;  // transform version after our last write (code moves bump it)
  Vector2 velocity_{};           // kept while no body exists
  float angularVelocity_ = 0.0f;
  Vector2 pendingForce_{};
  Vector2 pendingImpulse_{};
  bool hasMoveTarget_ = false;
  Vector2 moveTarget_{};
};

}  // namespace engine
