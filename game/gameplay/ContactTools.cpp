/*
 * Looks up the managers through their static handles at the time of each call and turns a missing
 * one into nullptr, false or no action, so contact scripts can call these steps without checks of
 * their own.
 */
#include "game/gameplay/ContactTools.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/gameplay/CarManager.h"
#include "game/gameplay/DragSprite1.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelTasks.h"

namespace gameplay {

GameManager* Manager(const char* who) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) ReportMissing(who, "GameManager");
  return gm;
}

// Contact scripts call this in every step of an overlap. The playing test makes the repeats do
// nothing, and the result is true just for the call that started the effect, which lets
// CollisionScript start its scrubbing sound once per start.
bool StartBrushParticles() {
  CarManager* cars = CarManager::instance.Get();
  engine::ParticleSystem* brush = cars ? cars->Brushpaticles.Get() : nullptr;
  if (!brush || brush->isPlaying()) return false;
  brush->Play();
  return true;
}

void StopBrushParticles() {
  CarManager* cars = CarManager::instance.Get();
  if (engine::ParticleSystem* brush = cars ? cars->Brushpaticles.Get() : nullptr; brush && brush->isPlaying())
    brush->Stop();
}

void DestroyBoxCollider(engine::SceneObject* obj) { DestroyComponent<engine::BoxCollider2D>(obj); }

void DestroyDragOnParent(engine::Component& tool) {
  engine::Transform* parent = tool.transform().parent();
  DestroyComponent<DragSprite1>(parent ? &parent->GetSceneObject() : nullptr);
}

}  // namespace gameplay
