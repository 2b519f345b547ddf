#pragma once
// Relays 2D trigger contacts with objects of one tag: every physics step while such a collider
// stays inside, and when it leaves. Optionally freezes the other object's 3D rigid body and
// switches its own object off after the first matching step.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"

class Triggers : public engine::Component {
  GLOSSMEND_DECLARE(Triggers) {
    GLOSSMEND_MEMBERS(compareTag, DisableOnTrigger, OnEnterRigidbodyConstraints, onTriggerEnter, onTriggerExit);
  }

 public:
  std::string compareTag;  // the tag of objects that count
  bool DisableOnTrigger = false;
  engine::RigidbodyConstraints OnEnterRigidbodyConstraints = engine::RigidbodyConstraints::None;
  engine::SceneEventT<engine::Collider2D*> onTriggerEnter;
  engine::SceneEventT<engine::Collider2D*> onTriggerExit;
  engine::Handle<engine::SceneObject> TriggeredObject;  // last seen inside; none after it leaves

  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
};
