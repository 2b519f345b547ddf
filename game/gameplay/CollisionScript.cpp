#include "game/gameplay/CollisionScript.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/ContactTools.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelTasks.h"
#include "game/gameplay/SoundController.h"

using engine::Log;
using gameplay::Bar;

GLOSSMEND_DEFINE(CollisionScript);

namespace {
// Entries of CarManager.Tools; each tool's sound sits at the same entry of the sound table.
constexpr int kMudTool = 3;
constexpr int kWaterTool = 4;

void Scrub() {
  if (gameplay::StartBrushParticles()) SoundController::Play(kMudTool);
}

// Lets the tool go: its and the dirt's colliders, and the finger-following on its parent.
void ReleaseTool(engine::Component& tool, engine::SceneObject& dirt) {
  gameplay::DestroyBoxCollider(&tool.sceneObject());
  gameplay::DestroyBoxCollider(&dirt);
  gameplay::DestroyDragOnParent(tool);
}
}  // namespace

void CollisionScript::OnTriggerStay2D(engine::Collider2D* other) {
  if (!other) return;
  engine::SceneObject& dirt = other->sceneObject();
  const std::string& name = dirt.GetName();
  const bool mud1 = name == "mud1", mud2 = name == "mud2", water = name == "water";
  if (!mud1 && !mud2 && !water) return;
  GameManager* gm = gameplay::Manager("CollisionScript");
  if (!gm) return;
  const int task = water ? kWaterTool : kMudTool;
  if (gm->TaskFinished(task)) return;

  // The finish of a task, once: the flags stay set, so leftover dirt would finish it again.
  auto finish = [&] {
    gm->MarkTaskFinished(task);
    gameplay::StopBrushParticles();
    ReleaseTool(*this, dirt);
    gameplay::FinishTool(task, "CollisionScript");
  };

  if (mud1 || mud2) {
    const float alpha = gameplay::Fade(dirt, 0.01f, "CollisionScript");
    Log::Info("Inside collision");
    if (mud1) {
      gameplay::SetBars({Bar::Loadingbaranim1, Bar::Loadingbaranim}, true);
      Scrub();
    } else {
      Scrub();
      gameplay::SetBars({Bar::Loadingbaranim1, Bar::Loadingbaranim}, true);
    }
    if (!gameplay::FadedOut(alpha)) return;
    (mud1 ? gm->Check1 : gm->Check2) = true;
    if (mud2) gameplay::SetWhite(dirt, 0.0f);
    if (gm->Check1 && gm->Check2) {
      finish();
      gameplay::BarsFull();
      SoundController::StopAll();
    }
    if (mud1) gameplay::SetWhite(dirt, 0.0f);
    return;
  }

  const float alpha = gameplay::Fade(dirt, 0.003f, "CollisionScript");
  Log::Info("Inside collision");
  SoundController::Play(kWaterTool);
  gameplay::SetBars({Bar::Loadingbaranim1, Bar::Loadingbaranim}, true);
  if (!gameplay::FadedOut(alpha)) return;
  gm->Check1 = true;
  finish();
  SoundController::StopAll();
  gameplay::BarsFull();
  gameplay::SetWhite(dirt, 0.0f);
}

// Lifting the tool off the dirt stops the bars and the scrubbing effect.
void CollisionScript::OnTriggerExit2D(engine::Collider2D*) {
  gameplay::BarsOff();
  gameplay::StopBrushParticles();
}

void CollisionScript::OnCollisionExit2D(const engine::Collision2D&) {
  gameplay::BarsOff();
  gameplay::StopBrushParticles();
}
