/*
 * Gives scripts one view of a 2D body whether or not its Box2D body exists yet. Getters read the
 * live body when there is one and otherwise fall back to the stored velocities or the transform.
 * Moves and forces are only recorded here, for Physics2DModule to pick up as a friend, while
 * enabling and disabling the component adds it to and removes it from that module.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/Physics2DModule.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_ENUM(RigidbodyType2D, "RigidbodyType2D",
               {{"Dynamic", RigidbodyType2D::Dynamic},
                {"Kinematic", RigidbodyType2D::Kinematic},
                {"Static", RigidbodyType2D::Static}});
GLOSSMEND_ENUM(RigidbodyConstraints2D, "RigidbodyConstraints2D",
               {{"None", RigidbodyConstraints2D::None},
                {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
                {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
                {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
                {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
                {"FreezeAll", RigidbodyConstraints2D::FreezeAll}});

GLOSSMEND_DEFINE(Rigidbody2D);

// The live body wins over velocity_, which holds the last value set by code and not what the
// simulation has made of it since.
Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (body_) {
    body_->SetLinearVelocity(b2Vec2(v.x, v.y));
    // A zero velocity leaves a sleeping body asleep, so stopping a resting body costs no
    // simulation.
    if (v.SqrMagnitude() > 0) body_->SetAwake(true);
  }
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

// Callers use degrees and Box2D uses radians: 180 is stored as 180 but reaches the body as about
// 3.14.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) {
    body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    if (degreesPerSecond != 0) body_->SetAwake(true);
  }
}

Vector2 Rigidbody2D::position() const {
  if (!body_) return transform().position().XY();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  if (!body_) return transform().eulerAngles().z;
  return body_->GetAngle() * Mathf::Rad2Deg;
}

// Only the last target set before it is consumed counts, whereas forces add up.
void Rigidbody2D::MovePosition(Vector2 p) {
  hasMoveTarget_ = true;
  moveTarget_ = p;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (mode == ForceMode2D::Impulse) pendingImpulse_ += force;
  else pendingForce_ += force;
}

void Rigidbody2D::OnEnable() {
  if (Physics2DModule* m = Engine::FindModule<Physics2DModule>()) m->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (Physics2DModule* m = Engine::FindModule<Physics2DModule>()) m->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
  if (Physics2DModule* m = Engine::FindModule<Physics2DModule>()) m->RemoveBody(*this);
}

}  // namespace engine
