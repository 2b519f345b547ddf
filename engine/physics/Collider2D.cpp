/*
 * Works out collider shapes in world space and answers point tests on them. The shapes are
 * computed from the transform on each call, so point queries see a move at once, while
 * Physics2DModule copies them into Box2D at its next step. Enabling registers a collider with that
 * module; disabling or destroying takes it out.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_DEFINE(Collider2D);
GLOSSMEND_DEFINE(BoxCollider2D);
GLOSSMEND_DEFINE(CircleCollider2D);

bool WorldShape2D::Contains(Vector2 p) const {
  // The slack applies to squared distance for circles and to the cross product for polygons, so it
  // is no fixed length.
  constexpr float kEdge = 1e-5f;
  if (circle) return (p - center).SqrMagnitude() <= radius * radius + kEdge;
  if (points.size() < 3) return false;
  // Either winding (a negative scale mirrors the box): all edges must see p on one side.
  bool pos = false, neg = false;
  for (size_t i = 0; i < points.size(); ++i) {
    Vector2 a = points[i], b = points[(i + 1) % points.size()];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross > kEdge) pos = true;
    if (cross < -kEdge) neg = true;
    if (pos && neg) return false;
  }
  return true;
}

// The object itself is searched before its parents, and disabled bodies are passed over.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent())
    for (Rigidbody2D* rb : t->GetSceneObject().GetComponents<Rigidbody2D>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const { return worldShape().Contains(worldPoint); }

void Collider2D::OnEnable() {
  if (Physics2DModule* m = Engine::FindModule<Physics2DModule>()) m->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (Physics2DModule* m = Engine::FindModule<Physics2DModule>()) m->RemoveCollider(*this);
}

// May follow OnDisable for the same collider; a second removal finds nothing left to do.
void Collider2D::OnDestroy() {
  if (Physics2DModule* m = Engine::FindModule<Physics2DModule>()) m->RemoveCollider(*this);
}

WorldShape2D BoxCollider2D::worldShape() const {
  WorldShape2D s;
  const Transform& t = transform();
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  // The corner order matters: SyncCollider takes corners 0-1 and 0-3 as the sides and 0-2 as the
  // diagonal.
  const Vector2 local[4] = {{offset.x - hx, offset.y - hy},
                            {offset.x + hx, offset.y - hy},
                            {offset.x + hx, offset.y + hy},
                            {offset.x - hx, offset.y + hy}};
  for (const Vector2& l : local) s.points.push_back(t.TransformPoint(Vector3(l)).XY());
  return s;
}

WorldShape2D CircleCollider2D::worldShape() const {
  WorldShape2D s;
  s.circle = true;
  const Transform& t = transform();
  s.center = t.TransformPoint(Vector3(offset)).XY();
  Vector3 scale = t.lossyScale();
  s.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return s;
}

}  // namespace engine
