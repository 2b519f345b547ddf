#pragma once
// The level-complete panel's button list: the panel manager's listener hook, unchanged.
#include "engine/scene/Declaration.h"
#include "game/toolkit/panels/AddListeners.h"

class LevelComplete : public AddListeners {
  GLOSSMEND_DECLARE(LevelComplete) {}

 public:
  void Init(Morvane::UIManagerBase* manager) override;
  void AddListener();  // nothing to add
};
