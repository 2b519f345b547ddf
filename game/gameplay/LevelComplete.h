#pragma once
// The level-complete panel's button list: the panel manager's listener hook, unchanged.
#include "game/toolkit/panels/AddListeners.h"

class LevelComplete : public AddListeners {
 public:
  void Init(Morvane::UIManagerBase* manager) override;
  void AddListener();  // nothing to add
};
