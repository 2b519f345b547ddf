/*
 * Stopanimation switches off this object's animator, adds a Drag to the tool and then checks the
 * static GameManager::Dentcounter. That counter is only read and reset here, never raised.
 */
#include "game/gameplay/Stopanim.h"

#include "engine/anim/Animator.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/CarManager.h"
#include "game/gameplay/Drag.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelTasks.h"

GLOSSMEND_DEFINE(Stopanim);

namespace {
constexpr int kPullerTool = 5;  // the dent puller's entry of CarManager.Tools
}  // namespace

void Stopanim::Stopanimation() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (CarManager* cars = CarManager::instance.Get()) {
    if (engine::SceneObject* tool = gameplay::Entry(cars->Tools, kPullerTool, "Tools", "Stopanim"))
      tool->AddComponent<Drag>();
  } else {
    gameplay::ReportMissing("Stopanim", "CarManager");
  }
  // The test is for exactly 4, so the counter must already include the dent whose animation just
  // ended.
  if (GameManager::Dentcounter == 4) {
    gameplay::FinishTool(kPullerTool, "Stopanim");
    GameManager::Dentcounter = 0;
  }
}
