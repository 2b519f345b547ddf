#pragma once
// Copying a hierarchy of scene objects (SceneObject::Instantiate).
#include <unordered_map>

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

// Copies `original` and its descendants with their declared fields into `scene`, under `parent`
// (at its root when null, left inactive there), keeping names and local poses: the copy step of
// Instantiate, without its naming, placing and activation. Prefabs are placed this way.
SceneObject* CopyHierarchyInto(SceneObject& original, Scene& scene, Transform* parent);

// The two steps of copying components, for a caller that copies the objects itself:
// adds to `to` a copy of each declared component of `from` (enabled flag included) and records
// the pair in `map`; then, once every object and component of the copy is in `map`, copies the
// declared fields of every component pair, remapping references through `map`.
void CopyDeclaredComponents(const SceneObject& from, SceneObject& to, std::unordered_map<const Object*, Object*>& map);
void CopyDeclaredFields(const std::unordered_map<const Object*, Object*>& map);

}  // namespace engine
