#pragma once
// The 2D physics world of an engine (module order 10): maps colliders and rigid bodies onto
// Box2D, steps it in the FixedStep phase, finds trigger pairs that Box2D leaves out, delivers
// contact callbacks, and sends pointer callbacks to colliders in the PointerEvents phase.
//
// Mapping: a Rigidbody2D is one Box2D body of its type. A collider without a rigid body gets a
// static Box2D body of its own, placed at its transform's pose before every step (code moves it
// freely). Box2D pairs a fixture only with fixtures of a dynamic body, so pairs in which neither
// body is dynamic and one collider is a trigger are tested by us after each step (broad phase
// query, then Box2D's exact shape overlap test).
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace engine {

class Rigidbody2D;

class Physics2DModule final : public EngineModule {
 public:
  Physics2DModule();
  ~Physics2DModule() override;

  void RunPhase(FramePhase phase) override;
  void OnComponentRemoved(Component& c) override;
  void OnComponentDisabled(Component& c) override;

  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);

  // Live colliders of active objects, in the order they were enabled.
  std::vector<Collider2D*> ActiveColliders() const;
  void SetGravity(Vector2 g);

  // One fixed step: sync, simulate, write back, deliver contacts.
  void Step(float dt);
  void DeliverPointer();

 private:
  using PairKey = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Handle<Collider2D> a, b;
    Handle<SceneObject> objA, objB;
    bool trigger = false;
  };
  enum class EventKind { Exit, Enter, Stay };
  struct Round;
  struct Event {
    EventKind kind;
    PairKey key;
    Pair pair;
    std::vector<ContactPoint2D> contacts;  // collisions: world points, normal from b to a
  };

  static PairKey KeyOf(const Collider2D& a, const Collider2D& b);
  Rigidbody2D* FindHolder(Collider2D& c) const;
  void SyncBody(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  void UpdateMass(Rigidbody2D& rb);
  void DropFixture(Collider2D& c);
  void DropContactsOf(Collider2D& c);
  void WriteBack();
  std::vector<Event> FindContacts();
  void Deliver(std::vector<Event>& events);
  void DeliverSide(const Event& e, bool sideA);
  void FlushPendingExits();

  b2World world_;
  std::vector<Handle<Collider2D>> colliders_;
  std::vector<Handle<Rigidbody2D>> bodies_;
  std::map<PairKey, Pair> contacts_;
  std::vector<Event> pendingExits_;
  Handle<SceneObject> pointerTarget_;
  Handle<SceneObject> hoverTarget_;  // the object under the pointer in the last frame
  bool delivering_ = false;
};

}  // namespace engine
