#pragma once
// Asks the scene's panel manager to wire this panel's buttons each time the panel is enabled.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/panels/PanelTypes.h"

class AssignPanelSetting : public engine::Component {
  GLOSSMEND_DECLARE(AssignPanelSetting) { GLOSSMEND_MEMBERS(panelType); }

 public:
  Morvane::PanelType panelType = Morvane::PanelType::None;

  void OnEnable() override;

 private:
  engine::Routine WireWhenManagerExists();
};
