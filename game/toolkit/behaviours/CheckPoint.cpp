/*
 * Filters trigger entries by tag and announces its own transform through a static event, so it
 * needs no reference to any listener.
 */
#include "game/toolkit/behaviours/CheckPoint.h"

#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/behaviours/CheckPointSystem.h"

GLOSSMEND_DEFINE(CheckPoint);

void CheckPoint::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->sceneObject().CompareTag(compareTag)) return;
  CheckPointSystem::SetCheckPoint.Invoke(&transform());
}
