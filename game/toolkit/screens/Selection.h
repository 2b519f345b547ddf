#pragma once
// A row of choice buttons (cases, modes) that pop in when the panel opens; the chosen one is
// highlighted and its index saved under "ModeIndex", and the panel's first action button then
// becomes usable.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/panels/AddListeners.h"

namespace engine {
class Button;
}
namespace Morvane {
class UIManagerBase;
}

class Selection : public engine::Component {
  GLOSSMEND_DECLARE(Selection) { GLOSSMEND_MEMBERS(AddListenerss, Container, Btns, OnSelectAnimate); }

 public:
  AddListeners AddListenerss;  // its first entry is enabled by a choice
  engine::Handle<engine::SceneObject> Container;
  std::vector<engine::Handle<engine::Button>> Btns;  // each with a UI image on its first child
  engine::Handle<Morvane::UIManagerBase> manager;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Wires and hides the choice buttons and starts their pop-in.
  void AddListener();
  void OnSelectAnimate(int index);
  void RemoveListener();
  engine::Routine EnableBtns();

 private:
  engine::RoutineHandle popIn_;
};
