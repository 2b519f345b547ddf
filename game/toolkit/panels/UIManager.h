#pragma once
// The plain panel manager of menu scenes; one per scene.
#include "game/toolkit/panels/UIManagerBase.h"

class UIManager : public Morvane::UIManagerBase {
  GLOSSMEND_DECLARE(UIManager) {}

 public:
  static inline engine::Handle<UIManager> Instance;

  void Awake() override;
  void OnDisable() override;
};
