#pragma once
// The level-select scene: shows the current one of the cars (preference "Cars", a plain
// integer) and starts the current level through the loading screen.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class Level_Selection : public engine::Component {
  GLOSSMEND_DECLARE(Level_Selection) { GLOSSMEND_MEMBERS(levels, Cars, Loadlevels); }

 public:
  int levels = 1;                                         // the level to load
  std::vector<engine::Handle<engine::SceneObject>> Cars;  // one per car index 0 .. kCarCount - 1

  void Start() override;
  void Loadlevels();
  void OnApplicationQuit() override;
};
