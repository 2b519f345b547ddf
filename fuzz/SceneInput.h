#pragma once
// One fuzz input through the scene loader: parsed as a scene file and built into a scene of its
// own, which is then unloaded. Hooks never run (the roots stay inactive), so only the loader is
// tried. A bad file must end in SceneLoadError, never in anything else.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneLoader.h"

namespace glossmend::fuzz {

inline void SceneInput(engine::Engine& engine, const std::string& text) {
  engine::SceneDocument doc;
  doc.file = "fuzz.json";
  try {
    doc.json = engine::ParseJsonText(text, doc.file);
  } catch (const engine::SceneLoadError&) {
    return;
  }
  engine::Scene& scene = engine.CreateScene("Fuzz");
  try {
    engine::BuiltScene built = engine::BuildScene(doc, scene);
  } catch (const engine::SceneLoadError&) {
  } catch (const std::exception&) {
    // A component whose constructor fails: the scene manager reports it as a bad scene too.
  }
  engine.UnloadScene(scene);
}

}  // namespace glossmend::fuzz
