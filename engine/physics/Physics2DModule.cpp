/*
 * Mirrors Rigidbody2D and Collider2D components into a Box2D world, steps it, and turns contacts
 * and pointer state into component callbacks. A step runs in a fixed order: queued exits, bodies,
 * colliders, masses, solver, write-back to transforms, then contact events. Components are held by
 * weak handles, but fixtures carry raw pointers back to them, so a collider has to be unregistered
 * before it goes away. contacts_ holds the pairs found in the last step, and pendingExits_ those
 * cut short by a removal, which wait for the next flush.
 */
#include "engine/physics/Physics2DModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

[[maybe_unused]] const bool kRegistered =
    (RegisterEngineModule(10, [] { return std::make_unique<Physics2DModule>(); }), true);

// Smaller differences count as no change, so rounding noise neither rebuilds fixtures nor rewrites
// transforms.
constexpr float kShapeEpsilon = 1e-4f;
constexpr float kMinExtent = 0.0025f;  // Box2D refuses smaller polygons (half of its linear slop)

// Index in the upper 32 bits, generation in the lower: index 3, generation 2 gives 12884901890. An
// index used again with another generation therefore makes a different key.
uint64_t Packed(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

struct Pose {
  Vector2 position;
  float angle = 0.0f;  // radians
};

// The angle is that of the object's right axis seen in the xy plane, so it stays between -π and π
// however often the object has turned.
Pose PoseOf(const Transform& t) {
  Vector3 p = t.position();
  Vector3 r = t.right();
  return {{p.x, p.y}, std::atan2(r.y, r.x)};
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

bool Live(const Component* c) {
  return c && !c->IsDestroying() && !c->sceneObject().IsDestroying() && c->isActiveAndEnabled();
}

bool Near(float a, float b) { return std::fabs(a - b) <= kShapeEpsilon; }
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// Calls `hook` on every component of `obj` that is still there; `enabledOnly` for pointer events.
template <class F>
void ForEachComponent(SceneObject& obj, bool enabledOnly, F&& hook) {
  // Hooks may add or remove components, which would upset a loop over the live list. Components
  // added by a hook are not called in this pass.
  std::vector<Handle<Component>> snapshot;
  for (auto& c : obj.components()) snapshot.emplace_back(c.get());
  for (auto& h : snapshot) {
    Component* c = h.Get();
    // Checked before every call, because an earlier hook may have destroyed the component or
    // switched off the whole object.
    if (!c || c->IsDestroying() || obj.IsDestroying() || !obj.activeInHierarchy()) continue;
    if (enabledOnly && !c->enabled()) continue;
    hook(*c);
  }
}

}  // namespace

Physics2DModule::Physics2DModule() : world_(b2Vec2(0.0f, -9.81f)) {
  // Box2D leaves the contacts of a sleeping body alone, so a collider moved by code onto a
  // resting body would never be seen; the scenes are small enough to keep every body awake.
  world_.SetAllowSleeping(false);
  // Resets the value that Physics2D::gravity() reports as well, so gravity set before this module
  // was created does not carry over.
  Physics2D::SetGravity({0.0f, -9.81f});
}

Physics2DModule::~Physics2DModule() {
  // The world takes every Box2D object with it; components that outlive us must not keep them.
  for (auto& h : colliders_)
    if (Collider2D* c = h.Get()) {
      c->fixture_ = nullptr;
      c->ownBody_ = nullptr;
      c->holder_ = nullptr;
    }
  for (auto& h : bodies_)
    if (Rigidbody2D* rb = h.Get()) rb->body_ = nullptr;
}

void Physics2DModule::SetGravity(Vector2 g) { world_.SetGravity(b2Vec2(g.x, g.y)); }

// Orders the two ids so that (a, b) and (b, a) share one key. Which collider is side A is kept in
// the Pair instead.
Physics2DModule::PairKey Physics2DModule::KeyOf(const Collider2D& a, const Collider2D& b) {
  uint64_t x = Packed(a.Id()), y = Packed(b.Id());
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

// ---- registration ----

void Physics2DModule::AddCollider(Collider2D& c) {
  // Only registers the collider; its fixture is built in the next Step. The search keeps a second
  // call from listing it twice.
  Handle<Collider2D> h(&c);
  if (std::find(colliders_.begin(), colliders_.end(), h) == colliders_.end()) colliders_.push_back(h);
}

// Can run more than once for one collider, through its own hooks and through the module's
// component hooks; repeats change nothing. No callback runs from here, as ended contacts are only
// queued.
void Physics2DModule::RemoveCollider(Collider2D& c) {
  Handle<Collider2D> h(&c);
  std::erase(colliders_, h);
  DropFixture(c);
  DropContactsOf(c);
}

void Physics2DModule::AddBody(Rigidbody2D& rb) {
  Handle<Rigidbody2D> h(&rb);
  if (std::find(bodies_.begin(), bodies_.end(), h) == bodies_.end()) bodies_.push_back(h);
}

// The velocity has to be read, and the colliders' fixture pointers cleared, before DestroyBody
// frees the body with its fixtures. The colliders stay registered and contacts_ is left alone, so
// the next FindContacts decides which pairs go on.
void Physics2DModule::RemoveBody(Rigidbody2D& rb) {
  std::erase(bodies_, Handle<Rigidbody2D>(&rb));
  if (!rb.body_) return;
  // Keep the velocity for a body that comes back (re-enabled).
  b2Vec2 v = rb.body_->GetLinearVelocity();
  rb.velocity_ = {v.x, v.y};
  // Box2D works in radians per second and the component in degrees: a spin of π is kept as 180.
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
  for (auto& h : colliders_)
    if (Collider2D* c = h.Get(); c && c->holder_ == &rb) {
      c->fixture_ = nullptr;  // destroyed with the body; rebuilt on a fixed body next step
      c->holder_ = nullptr;
    }
  world_.DestroyBody(rb.body_);
  rb.body_ = nullptr;
}

void Physics2DModule::OnComponentRemoved(Component& c) {
  if (auto* col = dynamic_cast<Collider2D*>(&c)) RemoveCollider(*col);
  else if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) RemoveBody(*rb);
}

void Physics2DModule::OnComponentDisabled(Component& c) {
  // A component that is still active and enabled keeps its Box2D objects.
  if (c.isActiveAndEnabled()) return;
  OnComponentRemoved(c);
}

// Filters on every call, since the list can hold dead handles until the next Step clears them. The
// raw pointers are for immediate use: a callback may end the life of what they point to.
std::vector<Collider2D*> Physics2DModule::ActiveColliders() const {
  std::vector<Collider2D*> out;
  for (auto& h : colliders_)
    if (Collider2D* c = h.Get(); Live(c)) out.push_back(c);
  return out;
}

void Physics2DModule::DropFixture(Collider2D& c) {
  // The fixture goes before the body that may own it. In the other order DestroyBody would free
  // the fixture and this call would use a dangling pointer.
  if (c.fixture_) c.fixture_->GetBody()->DestroyFixture(c.fixture_);
  c.fixture_ = nullptr;
  if (c.ownBody_) world_.DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
  c.holder_ = nullptr;
}

void Physics2DModule::DropContactsOf(Collider2D& c) {
  const uint64_t id = Packed(c.Id());
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->first.first == id || it->first.second == id) {
      // The event takes a copy of the pair with its object handles, so the other side can still be
      // told after this collider is gone.
      pendingExits_.push_back({EventKind::Exit, it->first, it->second, {}});
      it = contacts_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- sync: scene → Box2D ----

Rigidbody2D* Physics2DModule::FindHolder(Collider2D& c) const {
  // The same walk as Collider2D::attachedRigidbody, but a body that is being destroyed is passed
  // over too.
  for (Transform* t = &c.transform(); t; t = t->parent())
    for (Rigidbody2D* rb : t->GetSceneObject().GetComponents<Rigidbody2D>())
      if (Live(rb)) return rb;
  return nullptr;
}

// Makes the Box2D body on first use, then pushes the component's settings into it at every step. A
// transform moved by code is applied before a pending move target, so the target wins on position
// when both are set. Forces come last and are used up.
void Physics2DModule::SyncBody(Rigidbody2D& rb) {
  Transform& t = rb.transform();
  const bool frozenRotation = HasFlag(rb.constraints, RigidbodyConstraints2D::FreezeRotation);
  if (!rb.body_) {
    Pose pose = PoseOf(t);
    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType);
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_.CreateBody(&def);
    // Marks this pose as already known to Box2D, so that the version check below does not apply it
    // again.
    rb.writtenVersion_ = t.Version();
  }
  b2Body* b = rb.body_;
  if (b->GetType() != ToBox2D(rb.bodyType)) b->SetType(ToBox2D(rb.bodyType));
  b->SetGravityScale(rb.gravityScale);
  b->SetLinearDamping(std::max(0.0f, rb.drag));
  b->SetAngularDamping(std::max(0.0f, rb.angularDrag));
  if (b->IsFixedRotation() != frozenRotation) b->SetFixedRotation(frozenRotation);
  if (t.Version() != rb.writtenVersion_) {  // moved by code since our last write
    Pose pose = PoseOf(t);
    b->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    b->SetAwake(true);
    rb.writtenVersion_ = t.Version();
  }
  if (rb.hasMoveTarget_) {
    // Puts the body at the target at once, without giving it a velocity, and keeps its present
    // angle.
    b->SetTransform(b2Vec2(rb.moveTarget_.x, rb.moveTarget_.y), b->GetAngle());
    b->SetAwake(true);
    rb.hasMoveTarget_ = false;
  }
  if (rb.pendingForce_.SqrMagnitude() > 0) b->ApplyForceToCenter(b2Vec2(rb.pendingForce_.x, rb.pendingForce_.y), true);
  if (rb.pendingImpulse_.SqrMagnitude() > 0)
    b->ApplyLinearImpulseToCenter(b2Vec2(rb.pendingImpulse_.x, rb.pendingImpulse_.y), true);
  // Each request acts in one step only; without this the same push would be repeated at every
  // step.
  rb.pendingForce_ = rb.pendingImpulse_ = {};
}

void Physics2DModule::UpdateMass(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // The body's mass is the component's, whatever the colliders' areas.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  // The floor keeps a mass of zero or less positive; Box2D would otherwise turn it into 1.
  const float mass = std::max(rb.mass, 0.0001f);
  if (md.mass > 0.0f && b->GetFixtureList()) {
    const float c2 = b2Dot(md.center, md.center);
    const float centreInertia = md.I - md.mass * c2;
    md.I = centreInertia * (mass / md.mass) + mass * c2;
  } else {
    // With no fixture to take a centre or inertia from, the body is a point mass at its origin.
    md.center.SetZero();
    md.I = 0.0f;
  }
  md.mass = mass;
  b->SetMassData(&md);
}

// Picks the body that carries the collider, either its rigid body's or a static one of its own,
// and rebuilds the fixture only when the shape in that body's space has changed. A collider that
// moves along with its body therefore keeps its fixture. The bodies must be synced first, as the
// shape is measured against their current pose.
void Physics2DModule::SyncCollider(Collider2D& c) {
  Rigidbody2D* holder = FindHolder(c);
  b2Body* body = holder ? holder->body_ : nullptr;
  if (holder && !body) return;  // the body is made first; a holder without one is not live
  if (!holder) {
    // Reached when the collider is moved out from under a body that still exists; RemoveBody has
    // already cleared both pointers when the body itself goes.
    if (c.holder_ && c.fixture_) {  // leaving a rigid body
      c.fixture_->GetBody()->DestroyFixture(c.fixture_);
      c.fixture_ = nullptr;
    }
    Pose pose = PoseOf(c.transform());
    if (!c.ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(pose.position.x, pose.position.y);
      def.angle = pose.angle;
      c.ownBody_ = world_.CreateBody(&def);
    } else {
      b2Vec2 p = c.ownBody_->GetPosition();
      if (!Near(Vector2{p.x, p.y}, pose.position) || !Near(c.ownBody_->GetAngle(), pose.angle))
        c.ownBody_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    }
    body = c.ownBody_;
  } else if (c.ownBody_) {  // joining a rigid body
    world_.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    // DestroyBody has freed the fixture too, so the pointer must not be used again.
    c.fixture_ = nullptr;
  }

  // The shape in the body's space.
  WorldShape2D ws = c.worldShape();
  const b2Transform& xf = body->GetTransform();
  auto toLocal = [&](Vector2 p) {
    b2Vec2 l = b2MulT(xf, b2Vec2(p.x, p.y));
    return Vector2{l.x, l.y};
  };
  Collider2D::Built want;
  want.trigger = c.isTrigger;
  want.circle = ws.circle;
  if (ws.circle) {
    want.center = toLocal(ws.center);
    want.radius = std::max(ws.radius, kMinExtent);
  } else if (ws.points.size() == 4) {
    // Rebuilds the box from one corner and its two sides. A 2×1 box turned by 90° gives e0 = (0,2)
    // and e1 = (-1,0), so half is (1, 0.5) and the angle π/2. Only lengths and the direction of e0
    // are used, so a mirrored box works as well.
    Vector2 p0 = toLocal(ws.points[0]), p1 = toLocal(ws.points[1]), p3 = toLocal(ws.points[3]);
    Vector2 e0 = p1 - p0, e1 = p3 - p0;
    want.center = toLocal((ws.points[0] + ws.points[2]) * 0.5f);
    want.half = {std::max(e0.Magnitude() * 0.5f, kMinExtent), std::max(e1.Magnitude() * 0.5f, kMinExtent)};
    want.angle = std::atan2(e0.y, e0.x);
  }
  const Collider2D::Built& had = c.built_;
  // Replacing a fixture throws away its Box2D contacts, so one that still fits is kept. The body
  // is compared too, because a collider can change bodies without changing shape.
  const bool same = c.fixture_ && c.fixture_->GetBody() == body && had.trigger == want.trigger &&
                    had.circle == want.circle && Near(had.center, want.center) && Near(had.half, want.half) &&
                    Near(had.angle, want.angle) && Near(had.radius, want.radius);
  if (same) return;
  if (c.fixture_) c.fixture_->GetBody()->DestroyFixture(c.fixture_);
  c.fixture_ = nullptr;

  b2FixtureDef fd;
  b2CircleShape circle;
  b2PolygonShape box;
  if (want.circle) {
    circle.m_p.Set(want.center.x, want.center.y);
    circle.m_radius = want.radius;
    fd.shape = &circle;
  } else {
    box.SetAsBox(want.half.x, want.half.y, b2Vec2(want.center.x, want.center.y), want.angle);
    fd.shape = &box;
  }
  // A sensor reports touching but is never pushed apart from what it meets.
  fd.isSensor = want.trigger;
  // Equal for all fixtures, so areas alone decide the centre of mass and the spread of inertia;
  // UpdateMass then scales the total to the component's mass. Triggers count in this as well.
  fd.density = 1.0f;
  fd.friction = 0.4f;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  // Box2D copies the shape, so the local circle or box may go out of scope afterwards.
  c.fixture_ = body->CreateFixture(&fd);
  c.holder_ = holder;
  c.built_ = want;
}

// ---- step ----

void Physics2DModule::Step(float dt) {
  // Contacts ended since the last step are reported before this step can start new ones.
  FlushPendingExits();
  std::erase_if(bodies_, [](const Handle<Rigidbody2D>& h) { return !h; });
  std::erase_if(colliders_, [](const Handle<Collider2D>& h) { return !h; });
  // Runs over a copy, so a change to the list during the sync cannot break the loop. All bodies
  // come before any collider, because SyncCollider gives up on a holder that has no Box2D body
  // yet.
  for (auto& h : std::vector<Handle<Rigidbody2D>>(bodies_))
    if (Rigidbody2D* rb = h.Get(); Live(rb)) SyncBody(*rb);
  for (auto& h : std::vector<Handle<Collider2D>>(colliders_))
    if (Collider2D* c = h.Get(); Live(c)) SyncCollider(*c);
  // Has to follow the collider sync, since centre and inertia come from the fixtures just built.
  for (auto& h : bodies_)
    if (Rigidbody2D* rb = h.Get(); rb && rb->body_) UpdateMass(*rb);

  // Frozen axes: the solver moves freely, then we put them back.
  struct Frozen {
    Rigidbody2D* rb;
    b2Vec2 position;
  };
  // Positions are noted after the sync, so code can still move a body along a frozen axis; only
  // the solver's own movement is undone.
  std::vector<Frozen> frozen;
  for (auto& h : bodies_)
    if (Rigidbody2D* rb = h.Get(); rb && rb->body_ && HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePosition))
      frozen.push_back({rb, rb->body_->GetPosition()});

  // 8 velocity and 3 position iterations.
  world_.Step(dt, 8, 3);

  for (auto& f : frozen) {
    b2Body* b = f.rb->body_;
    b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    // A body frozen in x at 2 that was pushed to 2.3 goes back to 2. Its x velocity is cleared
    // too, or it would build up from step to step.
    if (HasFlag(f.rb->constraints, RigidbodyConstraints2D::FreezePositionX)) p.x = f.position.x, v.x = 0;
    if (HasFlag(f.rb->constraints, RigidbodyConstraints2D::FreezePositionY)) p.y = f.position.y, v.y = 0;
    b->SetTransform(p, b->GetAngle());
    b->SetLinearVelocity(v);
  }
  WriteBack();
  std::vector<Event> events = FindContacts();
  Deliver(events);
}

// Copies solver poses to the transforms, leaving z as it was. Static bodies are skipped, as the
// solver never moves them.
void Physics2DModule::WriteBack() {
  for (auto& h : bodies_) {
    Rigidbody2D* rb = h.Get();
    if (!rb || !rb->body_ || rb->body_->GetType() == b2_staticBody) continue;
    Transform& t = rb->transform();
    b2Vec2 p = rb->body_->GetPosition();
    float angle = rb->body_->GetAngle();
    Pose now = PoseOf(t);
    // Writes only real changes, so a resting body does not touch its transform.
    if (!Near(now.position, Vector2{p.x, p.y})) {
      Vector3 old = t.position();
      t.SetPosition({p.x, p.y, old.z});
    }
    if (!Near(now.angle, angle)) {
      // Turn about z only, so that a tilt about x or y set by code stays.
      t.SetRotation(Quaternion::AngleAxis((angle - now.angle) * Mathf::Rad2Deg, Vector3::Forward()) * t.rotation());
    }
    // Taken after our own writes, so that SyncBody reacts only to changes made by others.
    rb->writtenVersion_ = t.Version();
  }
}

// Collects the pairs touching now, first from Box2D's contact list and then from the overlap pass,
// and compares them with contacts_. Pairs found only in the old map exit, those only in the new
// one enter, and the rest stay.
std::vector<Physics2DModule::Event> Physics2DModule::FindContacts() {
  struct Touch {
    Collider2D* a;
    Collider2D* b;
    bool trigger;
    std::vector<ContactPoint2D> points;
  };
  std::map<PairKey, Touch> now;
  for (b2Contact* ct = world_.GetContactList(); ct; ct = ct->GetNext()) {
    // Box2D lists a contact as soon as the bounding boxes overlap; the shapes themselves may still
    // be apart.
    if (!ct->IsTouching()) continue;
    Collider2D* a = ColliderOf(ct->GetFixtureA());
    Collider2D* b = ColliderOf(ct->GetFixtureB());
    if (!Live(a) || !Live(b)) continue;
    Touch t{a, b, ct->GetFixtureA()->IsSensor() || ct->GetFixtureB()->IsSensor(), {}};
    if (!t.trigger) {
      // Box2D's normal points from A to B. It is stored reversed, from the other collider towards
      // A, and DeliverSide turns it round for B.
      b2WorldManifold wm;
      ct->GetWorldManifold(&wm);
      for (int i = 0; i < ct->GetManifold()->pointCount; ++i)
        t.points.push_back({{wm.points[i].x, wm.points[i].y}, {-wm.normal.x, -wm.normal.y}});
    }
    now.emplace(KeyOf(*a, *b), std::move(t));
  }

  // Trigger pairs without a dynamic body: Box2D never pairs these.
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  };
  for (auto& h : colliders_) {
    Collider2D* t = h.Get();
    if (!Live(t) || !t->fixture_ || !t->fixture_->IsSensor()) continue;
    b2Body* tb = t->fixture_->GetBody();
    // Pairs with a dynamic body are already in the contact list above.
    if (tb->GetType() == b2_dynamicBody) continue;
    Query q;
    // Yields candidates by bounding box only; b2TestOverlap below decides on the real shapes.
    world_.QueryAABB(&q, t->fixture_->GetAABB(0));
    for (b2Fixture* f : q.found) {
      if (f == t->fixture_ || f->GetBody() == tb || f->GetBody()->GetType() == b2_dynamicBody) continue;
      Collider2D* o = ColliderOf(f);
      if (!Live(o)) continue;
      // Colliders of one body, or fixed colliders of one branch of the hierarchy (a tool and
      // its own parts), never meet: these pairs would be fixed to each other where a body is.
      const bool related = t->holder_ ? t->holder_ == o->holder_
                                      : (!o->holder_ && (t->transform().IsChildOf(&o->transform()) ||
                                                         o->transform().IsChildOf(&t->transform())));
      if (related) continue;
      PairKey key = KeyOf(*t, *o);
      // When both colliders are triggers the pair turns up from either side, and the first find is
      // kept.
      if (now.count(key)) continue;
      if (b2TestOverlap(t->fixture_->GetShape(), 0, f->GetShape(), 0, tb->GetTransform(), f->GetBody()->GetTransform()))
        now.emplace(key, Touch{t, o, true, {}});
    }
  }

  std::vector<Event> exits, enters, stays;
  auto pairOf = [](const Touch& t) {
    return Pair{Handle<Collider2D>(t.a), Handle<Collider2D>(t.b), Handle<SceneObject>(&t.a->sceneObject()),
                Handle<SceneObject>(&t.b->sceneObject()), t.trigger};
  };
  for (auto it = contacts_.begin(); it != contacts_.end(); ++it) {
    auto n = now.find(it->first);
    // A pair whose trigger state changed ends as the old kind and starts as the new one: switching
    // isTrigger on during a collision gives OnCollisionExit2D, then OnTriggerEnter2D.
    if (n == now.end() || n->second.trigger != it->second.trigger)
      exits.push_back({EventKind::Exit, it->first, it->second, {}});
  }
  std::map<PairKey, Pair> next;
  for (auto& [key, t] : now) {
    Pair p = pairOf(t);
    auto old = contacts_.find(key);
    const bool continuing = old != contacts_.end() && old->second.trigger == t.trigger;
    // Keep the pair's orientation from its enter, so that contact normals stay consistent.
    if (continuing && old->second.a.Get() != t.a) {
      std::swap(p.a, p.b);
      std::swap(p.objA, p.objB);
      for (auto& cp : t.points) cp.normal = -cp.normal;
    }
    (continuing ? stays : enters).push_back({continuing ? EventKind::Stay : EventKind::Enter, key, p, t.points});
    next.emplace(key, p);
  }
  // Replaced before delivery, because DeliverSide looks each pair up here, and a collider removed
  // by a callback must find its new contacts to queue their exits.
  contacts_ = std::move(next);
  std::vector<Event> all = std::move(exits);
  all.insert(all.end(), std::make_move_iterator(enters.begin()), std::make_move_iterator(enters.end()));
  all.insert(all.end(), std::make_move_iterator(stays.begin()), std::make_move_iterator(stays.end()));
  return all;
}

// ---- delivery ----

void Physics2DModule::DeliverSide(const Event& e, bool sideA) {
  SceneObject* self = (sideA ? e.pair.objA : e.pair.objB).Get();
  // An object that is gone or inactive hears nothing, not even the exit.
  if (!self || self->IsDestroying() || !self->activeInHierarchy()) return;
  Collider2D* mine = (sideA ? e.pair.a : e.pair.b).Get();
  Collider2D* other = (sideA ? e.pair.b : e.pair.a).Get();
  if (e.kind != EventKind::Exit) {
    // A callback earlier in this round may have ended the contact.
    auto it = contacts_.find(e.key);
    if (it == contacts_.end() || !Live(mine) || !Live(other)) return;
  }
  Engine& engine = Engine::Current();
  if (e.pair.trigger) {
    ForEachComponent(*self, false, [&](Component& c) {
      switch (e.kind) {
        case EventKind::Enter: engine.CallHook(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(other); }); break;
        case EventKind::Stay: engine.CallHook(c, "OnTriggerStay2D", [&] { c.OnTriggerStay2D(other); }); break;
        case EventKind::Exit: engine.CallHook(c, "OnTriggerExit2D", [&] { c.OnTriggerExit2D(other); }); break;
      }
    });
    return;
  }
  Collision2D col;
  col.collider = other;
  col.otherCollider = mine;
  col.rigidbody = other ? other->attachedRigidbody() : nullptr;
  col.otherRigidbody = mine ? mine->attachedRigidbody() : nullptr;
  // When the other collider is gone, the handle stored with the pair may still lead to its object.
  col.sceneObject = other ? &other->sceneObject() : (sideA ? e.pair.objB : e.pair.objA).Get();
  col.transform = col.sceneObject ? &col.sceneObject->transform() : nullptr;
  Vector2 vo = col.rigidbody ? col.rigidbody->velocity() : Vector2{};
  Vector2 vm = col.otherRigidbody ? col.otherRigidbody->velocity() : Vector2{};
  // A side without a rigid body counts as still: if the other falls at (0,-3) onto fixed ground,
  // the ground receives (0,-3).
  col.relativeVelocity = vo - vm;
  col.contacts = e.contacts;
  // Both sides share one event with normals stored for side A, so B flips them in its own copy.
  if (!sideA)
    for (auto& cp : col.contacts) cp.normal = -cp.normal;
  ForEachComponent(*self, false, [&](Component& c) {
    switch (e.kind) {
      case EventKind::Enter: engine.CallHook(c, "OnCollisionEnter2D", [&] { c.OnCollisionEnter2D(col); }); break;
      case EventKind::Stay: engine.CallHook(c, "OnCollisionStay2D", [&] { c.OnCollisionStay2D(col); }); break;
      case EventKind::Exit: engine.CallHook(c, "OnCollisionExit2D", [&] { c.OnCollisionExit2D(col); }); break;
    }
  });
}

// Marks a delivery round; also when a callback's fault escapes (tests rethrow faults).
struct Physics2DModule::Round {
  bool& flag;
  explicit Round(bool& f) : flag(f) { flag = true; }
  ~Round() { flag = false; }
};

void Physics2DModule::Deliver(std::vector<Event>& events) {
  {
    // While the flag is set, FlushPendingExits returns at once, so exits caused by a callback wait
    // until the round is over.
    Round round(delivering_);
    for (const Event& e : events) {
      DeliverSide(e, true);
      DeliverSide(e, false);
    }
  }
  FlushPendingExits();  // contacts ended by the callbacks themselves
}

void Physics2DModule::FlushPendingExits() {
  if (delivering_) return;
  // Exits queued while delivering these are delivered in the same flush.
  for (int guard = 0; guard < 16 && !pendingExits_.empty(); ++guard) {
    // The batch is taken out first, so exits queued by these callbacks go into the emptied list
    // and are handled by the next pass. After 16 passes the remainder waits for a later flush, so
    // callbacks that keep ending contacts cannot loop forever.
    std::vector<Event> batch = std::move(pendingExits_);
    pendingExits_.clear();
    Round round(delivering_);
    for (const Event& e : batch) {
      DeliverSide(e, true);
      DeliverSide(e, false);
    }
  }
}

// ---- pointer ----

void Physics2DModule::DeliverPointer() {
  const PointerState& p = Input::Pointer();
  // Takes the hook as a member pointer, so all pointer events share one path; the call still
  // reaches the component's override.
  auto send = [](SceneObject& obj, void (Component::*hook)(), const char* name) {
    Engine& engine = Engine::Current();
    ForEachComponent(obj, true, [&](Component& c) { engine.CallHook(c, name, [&] { (c.*hook)(); }); });
  };
  // The collider under the pointer: the one nearest the camera.
  Collider2D* under = nullptr;
  {
    Vector2 world = Physics2D::ScreenToWorld(p.position);
    for (Collider2D* c : ActiveColliders()) {
      if (c->sceneObject().layer == Physics2D::IgnoreRaycastLayer || !c->OverlapPoint(world)) continue;
      // With equal z the collider registered first stays chosen.
      if (!under || c->transform().position().z < under->transform().position().z) under = c;
    }
  }
  Handle<Collider2D> underHandle(under);
  if (p.down) {
    // A press on empty space clears the old target, so neither drag nor release reaches an object
    // pressed earlier.
    pointerTarget_.Reset();
    if (under) {
      pointerTarget_ = Handle<SceneObject>(&under->sceneObject());
      send(under->sceneObject(), &Component::OnMouseDown, "OnMouseDown");
    }
  } else if (p.up) {
    Handle<SceneObject> target = pointerTarget_;
    // Cleared before the hook runs, so the press is over even if a fault escapes from it.
    pointerTarget_.Reset();
    if (SceneObject* obj = target.Get()) send(*obj, &Component::OnMouseUp, "OnMouseUp");
  } else if (p.held) {
    if (SceneObject* obj = pointerTarget_.Get()) send(*obj, &Component::OnMouseDrag, "OnMouseDrag");
  }
  // Hover: exit the object left, enter the one reached, then over every frame while on it.
  // The press hooks may have removed the collider found above.
  Collider2D* still = underHandle.Get();
  SceneObject* now = still && !still->IsDestroying() ? &still->sceneObject() : nullptr;
  SceneObject* before = hoverTarget_.Get();
  // Compares objects, not colliders: passing between two colliders of one object sends neither
  // exit nor enter.
  if (before != now) {
    hoverTarget_ = Handle<SceneObject>(now);
    if (before && !before->IsDestroying()) send(*before, &Component::OnMouseExit, "OnMouseExit");
    if (now) send(*now, &Component::OnMouseEnter, "OnMouseEnter");
  }
  // Read again because the hooks above may have destroyed the object. The frame that sends
  // OnMouseEnter sends OnMouseOver too.
  if (SceneObject* obj = hoverTarget_.Get(); obj && obj == now && !obj->IsDestroying())
    send(*obj, &Component::OnMouseOver, "OnMouseOver");
}

void Physics2DModule::RunPhase(FramePhase phase) {
  switch (phase) {
    case FramePhase::FixedStep: Step(static_cast<float>(Time::fixedDeltaTime)); break;
    case FramePhase::PointerEvents: DeliverPointer(); break;
    // Contacts ended by code after the last fixed step get their exits in this frame, even if no
    // further step runs.
    case FramePhase::EndOfFrame: FlushPendingExits(); break;
    default: break;
  }
}

}  // namespace engine
