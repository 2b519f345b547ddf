/*
 * Represents a world box as a centre and a full size, and a ray as an origin and a direction to
 * test it with. Corners are worked out from those two fields on each call, so there is no cached
 * state to refresh after a change. Camera builds rays for picking and takes boxes for culling.
 */
#pragma once
// Axis-aligned boxes and rays in world space.
#include <limits>

#include "engine/core/Math.h"

namespace engine {

// A ray with a unit direction (normalised on construction), so distances along it are world
// units.
struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
  Vector3 center;
  Vector3 size;
  Bounds() = default;
  Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
  static Bounds FromMinMax(Vector3 mn, Vector3 mx) { return {(mn + mx) * 0.5f, mx - mn}; }

  Vector3 extents() const { return size * 0.5f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }
  bool Contains(Vector3 p) const {
    Vector3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  bool Intersects(const Bounds& o) const {
    Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  // Works on the corners because centre and size both change: growing 0..2 to reach 6 on one axis
  // gives centre 3 and size 6. The present extent stays included, even at zero size.
  void Encapsulate(Vector3 p) {
    Vector3 a = min(), b = max();
    a = {std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z)};
    b = {std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)};
    *this = FromMinMax(a, b);
  }
  // Slab test. On a hit, `distance` is where the ray enters (0 when it starts inside).
  bool IntersectRay(const Ray& ray, float& distance) const;
};

inline bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const Vector3 mnv = min(), mxv = max();
  const float mn[3] = {mnv.x, mnv.y, mnv.z}, mx[3] = {mxv.x, mxv.y, mxv.z};
  // The interval [tmin, tmax] is the part of the ray inside the slabs met so far. Starting at 0
  // drops boxes behind the origin: for a slab 2..4 seen from 0, direction 1 gives 2..4, while
  // direction -1 gives -4..-2 and a miss. `distance` is not written on a miss.
  float tmin = 0.0f, tmax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab never crosses its faces, so the origin alone decides, and the
    // division below never sees zero.
    if (d[i] == 0.0f) {
      if (o[i] < mn[i] || o[i] > mx[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t0 = (mn[i] - o[i]) * inv, t1 = (mx[i] - o[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    tmin = std::max(tmin, t0);
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return false;
  }
  distance = tmin;
  return true;
}

}  // namespace engine
