/*
 * A trigger entry by a dent drives the whole task: it switches the bars' flags on, fades the
 * dent's child 1 and two rust spots, and removes and counts the dent once that child has faded
 * out. The count is the static GameManager::Dentsremovecounter, which Level5Collision also uses,
 * so the finishing pass sets it back to 0. Leaving a trigger or a collision only switches the
 * flags off.
 */
#include "game/gameplay/Grindercollision.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/ContactTools.h"
#include "game/gameplay/Drag.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelTasks.h"

using engine::Log;
using gameplay::Bar;

GLOSSMEND_DEFINE(Grindercollision);

namespace {
constexpr const char* kWho = "Grindercollision";
constexpr int kGrinderTool = 7;
}  // namespace

void Grindercollision::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->sceneObject().CompareTag("Dents")) return;
  engine::SceneObject& dent = other->sceneObject();
  gameplay::SetBars({Bar::Loadingbaranim1, Bar::Loadingbaranim, Bar::Level2Loadingbaranim}, true);
  engine::SceneObject* rustLook = gameplay::ChildOf(dent, 1, kWho);
  // Only child 1 decides when the dent is gone; without it alpha stays 1 and the dent is not
  // removed. From alpha 1, steps of 0.05 take 20 entries: the 19th leaves about 0.05, still above
  // 0.01.
  const float alpha = rustLook ? gameplay::Fade(*rustLook, 0.05f, kWho) : 1.0f;
  for (const char* spot : {"rust", "rust1"})
    if (engine::SceneObject* rust = gameplay::FindNamed(spot, kWho)) gameplay::Fade(*rust, 0.05f, kWho);
  if (!gameplay::FadedOut(alpha)) return;

  gameplay::DestroyBoxCollider(&dent);
  GameManager::Dentsremovecounter += 1;
  engine::SceneObject::Destroy(&dent);
  Log::Info("{}", GameManager::Dentsremovecounter);
  if (GameManager::Dentsremovecounter < 4) return;
  gameplay::DestroyBoxCollider(&sceneObject());
  if (engine::Transform* parent = transform().parent()) gameplay::DestroyComponent<Drag>(&parent->GetSceneObject());
  gameplay::FinishTool(kGrinderTool, kWho);
  Log::Info("Inside collision");
  gameplay::BarsFull();
  GameManager::Dentsremovecounter = 0;
}

void Grindercollision::OnTriggerExit2D(engine::Collider2D*) { gameplay::BarsOff(); }

void Grindercollision::OnCollisionExit2D(const engine::Collision2D&) { gameplay::BarsOff(); }
