#pragma once
// 3D physics, as far as the game needs it: ray casts against mesh and box colliders with a
// layer mask, returning the nearest hit and its texture coordinate, and box triggers that tell
// when another 3D collider enters, stays in or leaves them (checked after each fixed step, by
// world bounds).
//
// Colliders are in world space through their transform (position, rotation and scale of the
// whole hierarchy); mesh colliders cache their world triangles until the transform or the mesh
// changes. Only enabled colliders on active objects take part.
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Declaration.h"

namespace engine {

class Collider;

struct RaycastHit {
  Handle<Collider> collider;
  Vector3 point;
  Vector3 normal;         // unit, facing the ray
  float distance = 0.0f;  // from the ray's origin, world units
  Vector2 textureCoord;   // mesh colliders: the hit triangle's UVs interpolated; else (0, 0)
  Vector3 barycentricCoordinate;
  int triangleIndex = -1;        // mesh colliders: index of the triangle (not of its first index)
  Transform* transform() const;  // the collider's transform, nullptr when it is gone
};

class Collider : public Component {
  GLOSSMEND_DECLARE(Collider) { GLOSSMEND_MEMBERS(isTrigger); }

 public:
  bool isTrigger = false;
  // World-space bounds.
  virtual Bounds bounds() const = 0;
  // Nearest hit along the ray within maxDistance; fills `hit` only on a hit.
  virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

// A box around `center` (object space) of `size`, through the transform.
class BoxCollider : public Collider {
  GLOSSMEND_DECLARE(BoxCollider) { GLOSSMEND_MEMBERS(center, size); }

 public:
  Vector3 center;
  Vector3 size{1, 1, 1};
  Bounds bounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

// Triangles of a mesh: `sharedMesh`, or when that is empty the MeshFilter's mesh on the same
// object. Rays hit front faces only (clockwise seen from the ray's side, as the quad of
// Mesh::CreateQuad seen from -Z), unless Physics::queriesHitBackfaces is set.
class MeshCollider : public Collider {
  GLOSSMEND_DECLARE(MeshCollider) { GLOSSMEND_MEMBERS(sharedMesh, convex); }

 public:
  std::shared_ptr<Mesh> sharedMesh;
  bool convex = false;  // kept for scenes; ray casts always use the triangles

  const Mesh* mesh() const;
  Bounds bounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

 private:
  void Refresh() const;
  mutable std::vector<Vector3> world_;  // world-space vertices
  mutable Bounds worldBounds_;
  mutable const Mesh* cachedMesh_ = nullptr;
  mutable uint64_t cachedMeshVersion_ = 0;
  mutable uint64_t cachedTransformVersion_ = 0;
  mutable bool mirrored_ = false;
};

// Components that want 3D trigger notices implement this beside Component. Both objects are
// told: the trigger's object and the other collider's object.
class TriggerListener3D {
 public:
  virtual ~TriggerListener3D() = default;
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
};

class Physics {
 public:
  static constexpr int AllLayers = -1;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Nearest hit among colliders whose object's layer bit is set in layerMask. A negative or NaN
  // maxDistance hits nothing; triggers are hit when queriesHitTriggers is set (default).
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = AllLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = AllLayers);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers);

  static inline bool queriesHitTriggers = true;
  static inline bool queriesHitBackfaces = false;
};

}  // namespace engine
