/*
 * Waits until a panel manager exists and then has it wire the panel.
 */
#include "game/toolkit/panels/AssignPanelSetting.h"

#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/panels/UIManagerBase.h"

using namespace engine;

GLOSSMEND_DEFINE(AssignPanelSetting);

void AssignPanelSetting::OnEnable() { StartRoutine(WireWhenManagerExists()); }

Routine AssignPanelSetting::WireWhenManagerExists() {
  Morvane::UIManagerBase* manager = SceneObject::FindObjectOfType<Morvane::UIManagerBase>();
  // The panel may be enabled before the manager exists, so the search is repeated once per frame
  // until it succeeds.
  while (!manager) {
    co_await NextFrame();
    manager = SceneObject::FindObjectOfType<Morvane::UIManagerBase>();
  }
  manager->AssignPanelSetting(panelType, {});
}
