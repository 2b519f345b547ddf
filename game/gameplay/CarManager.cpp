/*
 * Serves the calls bound in the level scene: it switches on tools, passes values to the game
 * manager and the dragged tool, and handles saving and loading at the level's end. Saving and
 * loading are separate calls, and the scene loaded next is chosen from what the save manager
 * returns at that moment.
 */
#include "game/gameplay/CarManager.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/DragSprite1.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/LevelTasks.h"
#include "game/toolkit/save/Extensions.h"
#include "game/toolkit/save/SaveManager.h"

using Morvane::SaveManager::SaveManager;

GLOSSMEND_DEFINE(CarManager);

void CarManager::Awake() { engine::ClaimInstance(instance, this, engine::InstanceForm::TakeNewest); }

void CarManager::Start() { Levelname = engine::SceneManager::GetActiveScene().name; }

void CarManager::Tools_calling(int toolnumber) {
  // Only switches the chosen tool on; tools activated earlier are left as they are.
  if (engine::SceneObject* tool = gameplay::Entry(Tools, toolnumber, "Tools", "CarManager")) tool->SetActive(true);
}

void CarManager::Assignvaslue(int val) {
  // A missing manager is reported and the value is dropped, not kept for later.
  if (GameManager* gm = GameManager::instance.Get()) gm->itemnumber = val;
  else gameplay::ReportMissing("CarManager", "GameManager");
}

void CarManager::disablesounds() {
  if (DragSprite1* drag = DragSprite1::Instance.Get()) drag->playsounds = true;
  else gameplay::ReportMissing("CarManager", "DragSprite1");
}

void CarManager::SaveLevels() {
  SaveManager::SaveNextLevel(TotalLevels, true);
  // Runs a second after the save call, without holding up the caller.
  InvokeAfterDelay(*this, 1.0f, [] { gameplay::ShowInterstitial(); });
}

void CarManager::Loadlevels() {
  // Counts calls across sessions in the preference store; an absent entry reads as 0, so the first
  // call writes 1.
  engine::PreferenceStore::SetInt("Cars", engine::PreferenceStore::GetInt("Cars", 0) + 1);
  // A level number of 3 gives the scene name "Level_3".
  gameplay::LoadThroughLoadingScreen("Level_" + std::to_string(SaveManager::GetLevel({}, false)));
}

void CarManager::Reloadlevel() { engine::SceneManager::LoadScene("Level_Selection"); }

void CarManager::OnApplicationQuit() {
  if (gameplay::AnalyticsExists())
    gameplay::LogEvents({"Game Quit during", engine::SceneManager::GetActiveScene().name});
}
