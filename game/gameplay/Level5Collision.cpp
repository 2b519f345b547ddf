/*
 * A leaf entering the trigger gets a Rigidbody2D if it has none, loses its box collider and raises
 * the static GameManager::Dentsremovecounter; below six nothing more happens. The sixth stops the
 * blower's sound, removes this object's box collider and the parent's Drag, and sends the tool
 * out. The counter then returns to 0, because the grinder task counts with the same static.
 */
#include "game/gameplay/Level5Collision.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/ContactTools.h"
#include "game/gameplay/Drag.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelTasks.h"

using engine::Log;

GLOSSMEND_DEFINE(Level5Collision);

namespace {
constexpr const char* kWho = "Level5Collision";
constexpr int kBlowerTool = 5;
}  // namespace

void Level5Collision::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->sceneObject().CompareTag("Leafs")) return;
  engine::SceneObject& leaf = other->sceneObject();
  if (!leaf.GetComponent<engine::Rigidbody2D>()) leaf.AddComponent<engine::Rigidbody2D>();
  // With its box collider gone, the same leaf cannot enter again through it and be counted twice.
  gameplay::DestroyBoxCollider(&leaf);
  GameManager::Dentsremovecounter += 1;
  Log::Info("{}", GameManager::Dentsremovecounter);
  if (GameManager::Dentsremovecounter < 6) return;
  if (engine::SceneObject* blower = gameplay::FindNamed("blower", kWho))
    if (auto* source = blower->GetComponent<engine::AudioSource>()) source->Stop();
  gameplay::DestroyBoxCollider(&sceneObject());
  if (engine::Transform* parent = transform().parent()) gameplay::DestroyComponent<Drag>(&parent->GetSceneObject());
  gameplay::FinishTool(kBlowerTool, kWho);
  Log::Info("Inside collision");
  GameManager::Dentsremovecounter = 0;
}
