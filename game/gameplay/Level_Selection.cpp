/*
 * Start reads the saved car index and the current level, shows that car and keeps the level in
 * `levels`. Loadlevels builds the scene name from that field, so it depends on Start having run;
 * before that it would use the default, 1. Analytics events are sent only when a manager exists.
 */
#include "game/gameplay/Level_Selection.h"

#include <string>

#include "engine/platform/PreferenceStore.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/LevelFacts.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/LevelTasks.h"
#include "game/toolkit/save/SaveManager.h"

using Morvane::SaveManager::SaveManager;

GLOSSMEND_DEFINE(Level_Selection);

void Level_Selection::Start() {
  int car = engine::PreferenceStore::GetInt("Cars", 0);
  // The index cycles 0 .. kCarCount - 1; anything outside (a value written by hand, a damaged store) starts
  // the cycle again at car 0.
  if (car >= gameplay::kCarCount || car < 0) {
    car = 0;
    // The corrected index is stored too, so later readers of "Cars" do not meet the bad value
    // again.
    engine::PreferenceStore::SetInt("Cars", car);
  }
  // This only switches the chosen car on; the other cars keep the state the scene gave them.
  if (engine::SceneObject* shown = gameplay::Entry(Cars, car, "Cars", "Level_Selection")) shown->SetActive(true);
  levels = SaveManager::GetLevel({}, true);
  if (gameplay::AnalyticsExists()) gameplay::LogEvents({"Game Started", "Glossmend"});
}

void Level_Selection::Loadlevels() {
  gameplay::LoadThroughLoadingScreen("Level_" + std::to_string(levels));
  if (gameplay::AnalyticsExists()) gameplay::LogEvents({"Loading Level No", std::to_string(levels)});
}

void Level_Selection::OnApplicationQuit() {
  if (gameplay::AnalyticsExists()) gameplay::LogEvents({"Game Quit from Main Menu"});
}
