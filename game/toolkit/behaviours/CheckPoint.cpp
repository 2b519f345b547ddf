#include "game/toolkit/behaviours/CheckPoint.h"

#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/behaviours/CheckPointSystem.h"

GLOSSMEND_COMPONENT(CheckPoint, "CheckPoint") { type.Field("compareTag", &CheckPoint::compareTag); }

void CheckPoint::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->sceneObject().CompareTag(compareTag)) return;
  CheckPointSystem::SetCheckPoint.Invoke(&transform());
}
