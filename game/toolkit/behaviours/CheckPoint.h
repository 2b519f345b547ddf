#pragma once
// A checkpoint: when a 3D collider of the tag `compareTag` enters its trigger, it hands its own
// transform to every subscribed CheckPointSystem (nothing happens when none is subscribed).
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics3D.h"
#include "engine/scene/Declaration.h"

class CheckPoint : public engine::Component, public engine::TriggerListener3D {
  GLOSSMEND_DECLARE(CheckPoint) { GLOSSMEND_MEMBERS(compareTag); }

 public:
  std::string compareTag = "Player";

  void OnTriggerEnter(engine::Collider* other) override;
};
