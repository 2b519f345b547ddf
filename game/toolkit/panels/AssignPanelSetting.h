#pragma once
// Asks the scene's panel manager to wire this panel's buttons each time the panel is enabled.
#include "engine/core/SceneObject.h"
#include "game/toolkit/panels/PanelTypes.h"

class AssignPanelSetting : public engine::Component {
 public:
  Morvane::PanelType panelType = Morvane::PanelType::None;

  void OnEnable() override;

 private:
  engine::Routine WireWhenManagerExists();
};
