/*
 * Both callbacks apply the same tag filter, then update TriggeredObject before invoking their
 * event, so listeners already see the new value.
 */
#include "game/toolkit/behaviours/Triggers.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(Triggers);

void Triggers::OnTriggerStay2D(engine::Collider2D* other) {
  if (!other || !other->sceneObject().CompareTag(compareTag)) return;
  TriggeredObject = &other->sceneObject();
  engine::Handle<engine::Collider2D> h(other);  // the event may destroy it
  // Invoked from the stay callback, so listeners run again on each matching step, not once per
  // entry.
  onTriggerEnter.Invoke(other);
  if (OnEnterRigidbodyConstraints != engine::RigidbodyConstraints::None)
    if (engine::Collider2D* o = h.Get())
      if (auto* body = o->sceneObject().GetComponent<engine::Rigidbody>())
        body->constraints = OnEnterRigidbodyConstraints;
  // Runs with true when DisableOnTrigger is off, so it overrides a listener that has just switched
  // this object off.
  sceneObject().SetActive(!DisableOnTrigger);
}

void Triggers::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other || !other->sceneObject().CompareTag(compareTag)) return;
  TriggeredObject.Reset();
  onTriggerExit.Invoke(other);
}
