#pragma once
// Copying a hierarchy of scene objects (SceneObject::Instantiate).
#include "engine/core/SceneObject.h"

namespace engine {

// Copies `original` and its descendants with every declared field of every declared component.
// References that point into the copied hierarchy (fields, scene-bound calls) are moved onto the
// copy; others keep pointing where they did; assets and settings are shared. Components whose
// type is not declared are left out (with a warning). The copy's root is named
// "<name>(Clone)" and placed under `parent`, or at the root of the active scene keeping the
// original's world pose; with `worldPositionStays` false its local pose relative to `parent` is
// the original's local pose. Its creation hooks run when it ends up active in the hierarchy.
SceneObject* CloneHierarchy(SceneObject& original, Transform* parent, bool worldPositionStays);

}  // namespace engine
