#pragma once
// Steps the contact scripts share.
#include "engine/core/SceneObject.h"

class GameManager;

namespace gameplay {

// The level's manager, or nullptr with an error line naming the caller.
GameManager* Manager(const char* who);
// Plays the car manager's brush particles when they are not playing; true when started here.
bool StartBrushParticles();
void StopBrushParticles();
// Destroys the box collider on `obj` when it has one.
void DestroyBoxCollider(engine::SceneObject* obj);
// Destroys the finger-following behaviour on the parent of `tool`, so that the tools parent
// stops following the pointer.
void DestroyDragOnParent(engine::Component& tool);

}  // namespace gameplay
