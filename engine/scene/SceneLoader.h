#pragma once
// Builds scene objects from a scene file:
//
//   {"objects": [{"name": "Canvas", "id": "canvas", "tag": "Untagged", "layer": 5, "active": true,
//                 "transform": {"position": {"x": 0, "y": 0, "z": 0}, "rotation": {"z": 90},
//                               "scale": {"x": 1, "y": 1, "z": 1}},
//                 "components": [{"type": "Image", "id": "bg", "enabled": true,
//                                 "fields": {"color": "#ff0000"}}],
//                 "children": [...]}],
//    "templates": [...objects that Instantiate copies...]}
//
// An object can be placed from a prefab file (content-relative; a scene file with exactly one
// object, whose references stay inside it), with its own name, id, tag, layer, active flag,
// transform, extra components and children, and overrides of the copy's values:
//
//   {"prefab": "prefabs/LoadingScreen.json", "name": "Loading", "active": false,
//    "overrides": [{"path": "Bar/Fill", "type": "Image", "fields": {"fillAmount": 0},
//                   "enabled": true, "active": true}]}
//
// ("path" is relative to the prefab's root; without it the override is on the root.) Every
// placement is a copy of the prefab built once per file; a fault inside a prefab names the
// placing file and place, then the prefab file and place.
// The transform is local to the parent; "rotation" is Euler degrees, or a quaternion when it
// has "w". References ({"ref": "Canvas/Panel"} or {"id": "bg"}) reach objects of both lists.
// The whole file is checked before any hook runs: every root stays inactive until the caller
// activates it, so a bad file leaves nothing behind that has run code.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/TypeRegistry.h"

namespace engine {

class Scene;

// A parsed scene file. `file` names it in error texts.
struct SceneDocument {
  std::string file;
  Json json;
};

// Reads and parses `fullPath`; throws SceneLoadError when it is missing or not JSON.
SceneDocument ReadSceneDocument(const std::string& fullPath);

struct BuiltScene {
  std::vector<SceneObject*> roots;   // in file order, all inactive
  std::vector<bool> rootActive;      // the active flag each root asked for
  std::unique_ptr<Scene> templates;  // object templates, never active; may be null
};

// Builds `doc` into `scene`. Throws SceneLoadError naming the file and the JSON pointer of the
// first fault; the objects made so far remain in `scene` (inactive) for the caller to drop.
BuiltScene BuildScene(const SceneDocument& doc, Scene& scene);

// Sets each root's own active flag, in file order: creation and enable hooks run now.
void ActivateRoots(const BuiltScene& built);

}  // namespace engine
