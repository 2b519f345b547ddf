#pragma once
// Relays its object's enabling (after Delay seconds of game time), disabling and destruction
// to events bound in the scene. Disabling the object before the delay is over cancels the
// enable event.
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"
#include "game/toolkit/save/SharedEnums.h"

namespace Morvane {

class EnableDisable : public engine::Component {
  GLOSSMEND_DECLARE_AS(EnableDisable, "Morvane.EnableDisable") {
    GLOSSMEND_MEMBERS(defaultEvents, m_OnEnable, m_OnDisable, m_OnDestroy, Delay);
  }

 public:
  SharedEnums::DefaultEvents defaultEvents = SharedEnums::DefaultEvents::None;  // not consulted
  engine::SceneEvent m_OnEnable;
  engine::SceneEvent m_OnDisable;
  engine::SceneEvent m_OnDestroy;
  float Delay = 0.0f;  // seconds of game time before the enable event

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine EnableAfterDelay();
};

}  // namespace Morvane
