/*
 * Claims the scene-wide Instance handle on Awake and lets it go on disable, if this object holds
 * it.
 */
#include "game/toolkit/panels/UIManager.h"

#include "engine/core/SingleInstance.h"
#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(UIManager);

void UIManager::Awake() { engine::ClaimInstance(Instance, this, engine::InstanceForm::KeepFirstForScene); }

void UIManager::OnDisable() {
  if (Instance.Get() == this) Instance = nullptr;
}
