/*
 * Keeps a list of enabled 3D colliders and uses it for two jobs: trigger notices after a fixed
 * step, and ray casts on demand. Colliders enter and leave the list through OnEnable and
 * OnDisable, which reach the module through its static current pointer, as the Physics queries do.
 * StepTriggers compares the overlaps of world bounds with the set kept from the previous step and
 * turns the difference into exit, enter and stay calls on listener components. A query filters the
 * live colliders by trigger flag and layer, then lets each shape run its own exact test. Without a
 * module, enabling registers nothing and queries find nothing.
 */
#include "engine/physics/Physics3D.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_DEFINE(Collider);
GLOSSMEND_DEFINE(BoxCollider);
GLOSSMEND_DEFINE(MeshCollider);

namespace {

// Keeps the enabled 3D colliders of the running engine and delivers trigger notices after
// each fixed step.
class Physics3DModule final : public EngineModule {
 public:
  Physics3DModule() { current = this; }
  ~Physics3DModule() override {
    // Clears the pointer only if it still names this module, so destroying an older module after a
    // newer one was constructed leaves the newer one reachable.
    if (current == this) current = nullptr;
  }
  static inline Physics3DModule* current = nullptr;

  void Add(Collider* c) {
    // Removing first keeps a collider from being listed twice; one added again moves to the end of
    // the order that Live returns.
    Remove(c);
    colliders.emplace_back(c);
  }
  void Remove(Collider* c) {
    // Also sweeps out handles whose collider is already gone, so dead entries do not pile up.
    std::erase_if(colliders, [c](const Handle<Collider>& h) { return !h || h.Get() == c; });
  }
  void OnComponentRemoved(Component& c) override {
    if (auto* col = dynamic_cast<Collider*>(&c)) {
      Remove(col);
      // A removed collider hears nothing more, and its partners get no exit notice for it.
      const ObjectId id = col->Id();
      std::erase_if(contacts, [id](const Pair& p) { return p.a == id || p.b == id; });
    }
  }
  void RunPhase(FramePhase phase) override {
    if (phase == FramePhase::FixedStep) StepTriggers();
  }

  std::vector<Collider*> Live() const {
    std::vector<Collider*> out;
    for (auto& h : colliders)
      if (Collider* c = h.Get(); c && !c->IsDestroying() && c->isActiveAndEnabled()) out.push_back(c);
    return out;
  }

  void StepTriggers();

  std::vector<Handle<Collider>> colliders;
  struct Pair {
    Handle<Collider> trigger, other;
    ObjectId a, b;
    // Orders by the stored ids and not through the handles, so a pair can still be found in the
    // set after one of its colliders has died.
    bool operator<(const Pair& o) const {
      return std::tie(a.index, a.generation, b.index, b.generation) <
             std::tie(o.a.index, o.a.generation, o.b.index, o.b.generation);
    }
  };
  std::set<Pair> contacts;
  bool stepping = false;
};

[[maybe_unused]] const bool g_registered = [] {
  RegisterEngineModule(15, [] { return std::make_unique<Physics3DModule>(); });
  return true;
}();

enum class Notice { Enter, Stay, Exit };

// A disabled self is still told, since switching a collider off must lead to its exit notice; only
// a dead or dying one is skipped. The listeners, however, must be enabled themselves.
void Tell(Collider* self, Collider* other, Notice n) {
  if (!self || self->IsDestroying()) return;
  SceneObject& obj = self->sceneObject();
  std::vector<Handle<Component>> targets;
  // Hooks may add or remove components, so the loop runs over a copy of handles and checks each
  // again just before its call.
  for (auto& c : obj.components()) targets.emplace_back(c.get());
  for (auto& h : targets) {
    Component* c = h.Get();
    if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
    auto* l = dynamic_cast<TriggerListener3D*>(c);
    if (!l) continue;
    const char* hook = n == Notice::Enter ? "OnTriggerEnter" : n == Notice::Stay ? "OnTriggerStay" : "OnTriggerExit";
    Engine::Current().CallHook(*c, hook, [&] {
      if (n == Notice::Enter) l->OnTriggerEnter(other);
      else if (n == Notice::Stay) l->OnTriggerStay(other);
      else l->OnTriggerExit(other);
    });
  }
}

void Physics3DModule::StepTriggers() {
  // A hook that causes another fixed step would re-enter here; the nested call returns at once.
  if (stepping) return;
  stepping = true;
  std::vector<Collider*> live = Live();
  // Each collider's bounds once per step, not once per trigger it is tested against.
  std::vector<Bounds> bounds;
  // With no trigger the bounds stay empty, which is fine because the loop below reads them only
  // for a trigger.
  if (std::any_of(live.begin(), live.end(), [](const Collider* c) { return c->isTrigger; })) {
    bounds.reserve(live.size());
    for (Collider* c : live) bounds.push_back(c->bounds());
  }
  std::set<Pair> now;
  for (size_t i = 0; i < live.size(); ++i) {
    Collider* t = live[i];
    if (!t->isTrigger) continue;
    for (size_t j = 0; j < live.size(); ++j) {
      Collider* o = live[j];
      if (o == t || &o->sceneObject() == &t->sceneObject()) continue;
      // Of two triggers with indices 3 and 7, the pass with t = 7 skips o = 3, and the pass with t
      // = 3 keeps o = 7. The pair's key is therefore the same in every step.
      if (o->isTrigger && o->Id().index < t->Id().index) continue;  // one pair per two triggers
      if (bounds[i].Intersects(bounds[j])) now.insert({Handle<Collider>(t), Handle<Collider>(o), t->Id(), o->Id()});
    }
  }
  std::vector<Pair> entered, stayed, left;
  for (const Pair& p : now) (contacts.count(p) ? stayed : entered).push_back(p);
  for (const Pair& p : contacts)
    if (!now.count(p)) left.push_back(p);
  // The new set must be stored before any hook runs: a hook that removes a collider makes
  // OnComponentRemoved erase from contacts, while the loops below walk their own copies. The raw
  // pointers in live are not used from here on.
  contacts = std::move(now);
  for (const Pair& p : left) {
    Tell(p.trigger.Get(), p.other.Get(), Notice::Exit);
    Tell(p.other.Get(), p.trigger.Get(), Notice::Exit);
  }
  for (const Pair& p : entered) {
    Tell(p.trigger.Get(), p.other.Get(), Notice::Enter);
    Tell(p.other.Get(), p.trigger.Get(), Notice::Enter);
  }
  for (const Pair& p : stayed) {
    Tell(p.trigger.Get(), p.other.Get(), Notice::Stay);
    Tell(p.other.Get(), p.trigger.Get(), Notice::Stay);
  }
  stepping = false;
}

bool Accepts(const Collider& c, int layerMask) {
  if (c.isTrigger && !Physics::queriesHitTriggers) return false;
  return c.sceneObject().InLayerMask(layerMask);
}

}  // namespace

Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

void Collider::OnEnable() {
  if (auto* m = Physics3DModule::current) m->Add(this);
}

// Leaves the collider's pairs in contacts, so the next step no longer finds them overlapping and
// reports an exit to both sides. Removal of the component erases them instead.
void Collider::OnDisable() {
  if (auto* m = Physics3DModule::current) m->Remove(this);
}

// ---- box ----

Bounds BoxCollider::bounds() const {
  const Transform& t = transform();
  Vector3 h = size * 0.5f;
  // Starts as a point at the first corner, so that the result does not take in the world origin by
  // accident. The bits of i pick the other seven: i = 5 gives +x, -y, +z.
  Bounds b(t.TransformPoint(center - h), {});
  for (int i = 1; i < 8; ++i)
    b.Encapsulate(t.TransformPoint(center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}));
  return b;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // In the box's own frame the box is axis-aligned; scale is folded into the local ray.
  const Transform& t = transform();
  Vector3 o = t.InverseTransformPoint(ray.origin);
  Vector3 p1 = t.InverseTransformPoint(ray.origin + ray.direction);
  // Left unnormalized, so that t means the same here as in ray.GetPoint(t). Example: unit box at
  // the origin with scale 2, ray from z = -5 along +z: o.z = -2.5 and d.z = 0.5, so t0 = (-0.5 +
  // 2.5) / 0.5 = 4, which is the world face at z = -1.
  Vector3 d = p1 - o;  // local change per world unit along the ray
  // The absolute value keeps mn below mx when a size component is negative.
  Vector3 h = Vector3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)} * 0.5f;
  Vector3 mn = center - h, mx = center + h;
  float tmin = 0.0f, tmax = maxDistance;
  int axis = -1;
  float sgn = 0;
  const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z}, lo[3] = {mn.x, mn.y, mn.z}, hi[3] = {mx.x, mx.y, mx.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces would divide by zero; it misses if it runs outside them
    // and is otherwise not limited by them.
    if (dd[i] == 0.0f) {
      if (oo[i] < lo[i] || oo[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - oo[i]) / dd[i], t1 = (hi[i] - oo[i]) / dd[i];
    // Entry is through the low face, whose normal is negative, unless the ray runs down the axis
    // and the two distances swap.
    float s = -1.0f;
    if (t0 > t1) std::swap(t0, t1), s = 1.0f;
    // The latest entry over the three axes is the real one. As tmin starts at 0, a ray that starts
    // inside or exactly on a face it enters leaves axis at -1.
    if (t0 > tmin) {
      tmin = t0;
      axis = i;
      sgn = s;
    }
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return false;
  }
  if (axis < 0) return false;  // the ray starts inside: no hit, as with mesh faces seen from behind
  Vector3 ln{0, 0, 0};
  (axis == 0 ? ln.x : axis == 1 ? ln.y : ln.z) = sgn;
  hit = {};
  hit.collider = Handle<Collider>(const_cast<BoxCollider*>(this));
  hit.distance = tmin;
  hit.point = ray.GetPoint(tmin);
  hit.normal = (t.rotation() * ln).Normalized();
  return true;
}

// ---- mesh ----

const Mesh* MeshCollider::mesh() const {
  if (sharedMesh) return sharedMesh.get();
  auto* f = GetComponent<MeshFilter>();
  return f && f->mesh ? f->mesh.get() : nullptr;
}

void MeshCollider::Refresh() const {
  const Mesh* m = mesh();
  const uint64_t tv = transform().Version();
  // The cached vertices hold while mesh pointer, mesh version and transform version all match.
  // Without a mesh the short path below runs each time.
  if (m == cachedMesh_ && m && m->version() == cachedMeshVersion_ && tv == cachedTransformVersion_) return;
  cachedMesh_ = m;
  cachedMeshVersion_ = m ? m->version() : 0;
  cachedTransformVersion_ = tv;
  world_.clear();
  if (!m || m->vertices().empty()) {
    worldBounds_ = Bounds(transform().position(), {});
    return;
  }
  const Transform& t = transform();
  world_.reserve(m->vertices().size());
  for (const Vector3& v : m->vertices()) world_.push_back(t.TransformPoint(v));
  worldBounds_ = Bounds(world_[0], {});
  for (const Vector3& v : world_) worldBounds_.Encapsulate(v);
  Vector3 s = t.lossyScale();
  // An odd number of negative scale factors reverses the triangles' winding: (-1, 1, 1) does, (-1,
  // -1, 1) does not.
  mirrored_ = s.x * s.y * s.z < 0.0f;
}

Bounds MeshCollider::bounds() const {
  Refresh();
  return worldBounds_;
}

bool MeshCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  Refresh();
  if (world_.empty()) return false;
  float enter;
  // Grow the box a little so that rays grazing a flat mesh are not lost to rounding.
  Bounds grown = worldBounds_;
  grown.size = grown.size + Vector3{1e-4f, 1e-4f, 1e-4f};
  if (!grown.IntersectRay(ray, enter) || enter > maxDistance) return false;
  // cachedMesh_ cannot be null here, because Refresh leaves world_ filled only when there is a
  // mesh.
  const auto& tris = cachedMesh_->triangles();
  const auto& uvs = cachedMesh_->uv();
  float best = maxDistance;
  int bestTri = -1;
  float bu = 0, bv = 0;
  Vector3 bestN;
  const size_t nv = world_.size();
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    // Skips triangles that point past the vertices; a negative index becomes a huge size_t and
    // fails the same test.
    if (static_cast<size_t>(tris[i]) >= nv || static_cast<size_t>(tris[i + 1]) >= nv ||
        static_cast<size_t>(tris[i + 2]) >= nv)
      continue;
    const Vector3& a = world_[tris[i]];
    const Vector3& b = world_[tris[i + 1]];
    const Vector3& c = world_[tris[i + 2]];
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 n = Vector3::Cross(e1, e2);
    float facing = Vector3::Dot(ray.direction, n);
    if (mirrored_) facing = -facing;
    // A front face has its normal against the ray, so a dot product of zero or more means seen
    // from behind or edge-on.
    if (!Physics::queriesHitBackfaces && facing >= 0.0f) continue;
    // Moller-Trumbore.
    Vector3 p = Vector3::Cross(ray.direction, e2);
    float det = Vector3::Dot(e1, p);
    // Near zero the ray lies in the triangle's plane or the triangle has no area. The sign is
    // kept, so the same formulas serve both sides.
    if (std::fabs(det) < 1e-12f) continue;
    float inv = 1.0f / det;
    Vector3 s = ray.origin - a;
    float u = Vector3::Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) continue;
    Vector3 q = Vector3::Cross(s, e1);
    float v = Vector3::Dot(ray.direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) continue;
    float dist = Vector3::Dot(e2, q) * inv;
    if (dist < 0.0f || dist > best) continue;
    best = dist;
    bestTri = static_cast<int>(i / 3);
    bu = u;
    bv = v;
    bestN = n;
  }
  if (bestTri < 0) return false;
  hit = {};
  hit.collider = Handle<Collider>(const_cast<MeshCollider*>(this));
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  Vector3 n = bestN.Normalized();
  // A back face hit, or a mirrored mesh, can leave the normal pointing along the ray; it is turned
  // to face the origin's side.
  hit.normal = Vector3::Dot(n, ray.direction) > 0 ? -n : n;
  hit.triangleIndex = bestTri;
  // Weights of corners a, b and c, adding up to 1: u = 0.25 and v = 0.5 give (0.25, 0.25, 0.5).
  hit.barycentricCoordinate = {1.0f - bu - bv, bu, bv};
  // Needs one UV per vertex; otherwise textureCoord keeps the value from the reset above.
  if (uvs.size() == world_.size()) {
    const Vector2& ua = uvs[tris[bestTri * 3]];
    const Vector2& ub = uvs[tris[bestTri * 3 + 1]];
    const Vector2& uc = uvs[tris[bestTri * 3 + 2]];
    hit.textureCoord = ua * (1.0f - bu - bv) + ub * bu + uc * bv;
  }
  return true;
}

// ---- queries ----

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  // Written as a negation because NaN fails every comparison, so it is rejected along with
  // negative distances.
  if (!(maxDistance >= 0.0f)) return false;
  auto* m = Physics3DModule::current;
  if (!m) return false;
  bool any = false;
  RaycastHit h;
  // Each hit shortens maxDistance, so the colliders after it can give up early on anything farther
  // away.
  for (Collider* c : m->Live()) {
    if (!Accepts(*c, layerMask)) continue;
    if (c->Raycast(ray, h, maxDistance)) {
      // Nearest wins; a later hit must be strictly nearer.
      maxDistance = h.distance;
      hit = h;
      any = true;
    }
  }
  return any;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> out;
  if (!(maxDistance >= 0.0f)) return out;
  auto* m = Physics3DModule::current;
  if (!m) return out;
  RaycastHit h;
  // maxDistance stays fixed here, and each collider adds at most one hit, its nearest, even if the
  // ray crosses several of its triangles.
  for (Collider* c : m->Live())
    if (Accepts(*c, layerMask) && c->Raycast(ray, h, maxDistance)) out.push_back(h);
  // The stable sort keeps hits at equal distance in the order of the collider list.
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

}  // namespace engine
