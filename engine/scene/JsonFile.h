#pragma once
// Parsing the JSON of scene, prefab and asset files: every failure, a number past a double's
// range included, is one SceneLoadError naming the file and the line and column.
#include <string>

#include "engine/scene/TypeRegistry.h"

namespace engine {

// `file` names the text in the message: "<file>: not valid JSON: <what> at line L, column C...".
Json ParseJsonText(const std::string& text, const std::string& file);

}  // namespace engine
