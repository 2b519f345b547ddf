#pragma once
// The plain panel manager of menu scenes; one per scene.
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/panels/UIManagerBase.h"

class UIManager : public Morvane::UIManagerBase {
  // The base keeps its dotted scene name ("Morvane.UIManagerBase"), declared outside its class.
  GLOSSMEND_DECLARE(UIManager) { type.Inherits<Morvane::UIManagerBase>(); }

 public:
  static inline engine::Handle<UIManager> Instance;

  void Awake() override;
  void OnDisable() override;
};
