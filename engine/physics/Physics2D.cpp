/*
 * Answers point and ray queries by testing the module's live colliders one by one, without using
 * Box2D's own queries. Each query filters by layer and then builds world shapes from the current
 * transforms, so it needs no physics step first. Gravity and the screen conversion are kept in
 * globals, which work even when no module exists.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

Vector2 gGravity{0.0f, -9.81f};
std::function<Vector2(Vector2)> gScreenToWorld;

std::vector<Collider2D*> Candidates(int mask) {
  std::vector<Collider2D*> out;
  if (Physics2DModule* m = Engine::FindModule<Physics2DModule>())
    for (Collider2D* c : m->ActiveColliders())
      if (c->sceneObject().InLayerMask(mask)) out.push_back(c);
  return out;
}

// Entry distance of a ray into a shape, or a negative value for a miss.
float RayEntry(const WorldShape2D& s, Vector2 o, Vector2 d, Vector2& normal) {
  if (s.circle) {
    // With d of length 1, a hit solves t² + 2bt + c = 0, and the smaller root is the entry. From
    // (0,0) along (1,0) to a circle of radius 1 at (5,0): b = -5, c = 24, disc = 1, so t = 4.
    Vector2 m = o - s.center;
    float b = Vector2::Dot(m, d), c = m.SqrMagnitude() - s.radius * s.radius;
    float disc = b * b - c;
    if (disc < 0) return -1.0f;
    float t = -b - std::sqrt(disc);
    if (t < 0) return -1.0f;
    normal = (o + d * t - s.center).Normalized();
    return t;
  }
  // Convex polygon, either winding: clip the ray against each edge's outward half plane.
  float area = 0;
  const size_t n = s.points.size();
  if (n < 3) return -1.0f;
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = s.points[i], b = s.points[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // The sign of the summed area tells the winding, and flips the edge normals of a mirrored box so
  // that they still point outward.
  const float sign = area >= 0 ? 1.0f : -1.0f;
  float tIn = 0.0f, tOut = std::numeric_limits<float>::infinity();
  Vector2 inNormal{};
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = s.points[i], b = s.points[(i + 1) % n];
    Vector2 e = b - a;
    Vector2 nrm = Vector2{e.y, -e.x}.Normalized() * sign;  // outward
    float num = Vector2::Dot(nrm, a - o), den = Vector2::Dot(nrm, d);
    if (den == 0.0f) {
      if (num < 0) return -1.0f;  // parallel and outside
      continue;
    }
    // Edges facing the ray raise tIn and those facing away lower tOut. For a box from x = 4 to x =
    // 6 hit along (1,0) from the origin, they end at 4 and 6; once tIn passes tOut the ray misses.
    float t = num / den;
    if (den < 0) {
      if (t > tIn) tIn = t, inNormal = nrm;
    } else if (t < tOut) {
      tOut = t;
    }
    if (tIn > tOut) return -1.0f;
  }
  normal = inNormal;
  return tIn;
}

}  // namespace

Vector2 Physics2D::gravity() { return gGravity; }

void Physics2D::SetGravity(Vector2 g) {
  gGravity = g;
  if (Physics2DModule* m = Engine::FindModule<Physics2DModule>()) m->SetGravity(g);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  // Takes the first match in registration order, not the one nearest the camera.
  for (Collider2D* c : Candidates(layerMask))
    if (c->OverlapPoint(point)) return c;
  return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : Candidates(layerMask))
    if (c->OverlapPoint(point)) out.push_back(c);
  return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  RaycastHit2D best;
  // Normalized so that t is a world distance, whatever length the caller's direction has.
  Vector2 d = direction.Normalized();
  if (d.SqrMagnitude() == 0.0f || distance < 0) return best;
  float bestT = std::numeric_limits<float>::infinity();
  for (Collider2D* c : Candidates(layerMask)) {
    WorldShape2D s = c->worldShape();
    float t;
    Vector2 normal;
    if (s.Contains(origin)) {
      t = 0.0f;
      normal = -d;
    } else {
      t = RayEntry(s, origin, d, normal);
      if (t < 0) continue;
    }
    if (t <= distance && t < bestT) {
      bestT = t;
      best.collider = c;
      best.point = origin + d * t;
      best.normal = normal;
      best.distance = t;
      best.fraction = std::isinf(distance) ? 0.0f : (distance > 0 ? t / distance : 0.0f);
    }
  }
  return best;
}

void Physics2D::SetScreenToWorld(std::function<Vector2(Vector2)> convert) { gScreenToWorld = std::move(convert); }

Vector2 Physics2D::ScreenToWorld(Vector2 screen) {
  if (gScreenToWorld) return gScreenToWorld(screen);
  Camera* cam = Camera::main();
  if (!cam) return screen;
  // Onto the plane z = 0, where the 2D world lies (any depth for an orthographic camera).
  const Vector3 pos = cam->transform().position();
  const Vector3 fwd = cam->transform().forward();
  // Solves pos.z + fwd.z * depth = 0: a camera at z = -10 looking along +z gives 10. A view
  // parallel to the plane never meets it and uses 0.
  const float depth = std::fabs(fwd.z) > 1e-6f ? -pos.z / fwd.z : 0.0f;
  return cam->ScreenToWorldPoint({screen.x, screen.y, depth}).XY();
}

}  // namespace engine
