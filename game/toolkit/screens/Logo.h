#pragma once
// Makes a row of logos hop one after another, for as long as its object stays active. Each
// enabling starts one more loop (the loop ends with the object, not with the component).
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class Logo : public engine::Component {
  GLOSSMEND_DECLARE(Logo) { GLOSSMEND_MEMBERS(logos); }

 public:
  std::vector<engine::Handle<engine::SceneObject>> logos;

  void OnEnable() override;

 private:
  engine::Routine HopLoop();
};
