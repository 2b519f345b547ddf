/*
 * Fades dirt and dents while the tool's trigger stays over them and retires the tool once a task
 * is complete. An overlap step takes one of three paths, chosen by the other object's name or tag:
 * a listed patch, "water" or a dent. Progress is kept in GameManager's flags and Dentcounter and
 * in the sprites' own alpha, so a task can be worked on in several strokes. The finished mark is
 * tested before fading and set before the tool is sent out, which keeps leftover dirt from
 * finishing a task twice.
 */
#include "game/gameplay/CollisionScriptLevel2.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/ContactTools.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelTasks.h"
#include "game/gameplay/SoundController.h"

using engine::Log;
using gameplay::Bar;

GLOSSMEND_DEFINE(CollisionScriptLevel2);

namespace {
constexpr int kPatchTool = 4;
constexpr int kDentTool = 6;
constexpr const char* kWho = "CollisionScriptLevel2";

struct Patch {
  const char* name;
  float step;
  // Pointer to member: the table names the flag a patch raises, and the contact step writes it
  // through `gm->*(patch->flag)` without a branch per patch.
  bool GameManager::*flag;
};
// The five patches of the combined task, with their fade steps and flags.
constexpr Patch kPatches[] = {
    {"mud1", 0.05f, &GameManager::Check1},      {"mud", 0.05f, &GameManager::Check3},
    {"mud2", 0.09f, &GameManager::Check2},      {"tyremud1", 0.005f, &GameManager::Check4},
    {"tyremud2", 0.005f, &GameManager::Check5},
};

bool AllFlags(const GameManager& gm) { return gm.Check1 && gm.Check2 && gm.Check3 && gm.Check4 && gm.Check5; }
}  // namespace

void CollisionScriptLevel2::OnTriggerStay2D(engine::Collider2D* other) {
  if (!other) return;
  engine::SceneObject& dirt = other->sceneObject();
  const std::string& name = dirt.GetName();
  const Patch* patch = nullptr;
  for (const Patch& p : kPatches)
    if (name == p.name) patch = &p;
  // A listed name wins over the tag: an object called "mud" that also carries the tag "Dents" is
  // handled as a patch.
  const bool water = !patch && name == "water";
  const bool dent = !patch && !water && dirt.CompareTag("Dents");
  if (!patch && !water && !dent) return;
  GameManager* gm = gameplay::Manager(kWho);
  if (!gm) return;
  // Patches and water share tool 4's mark, so finishing either one closes both paths, while dents
  // go on under tool 6.
  if (gm->TaskFinished(dent ? kDentTool : kPatchTool)) return;

  if (dent) {
    DentStep(dirt);
    return;
  }
  if (water) {
    const float alpha = gameplay::Fade(dirt, 0.005f, kWho);
    Log::Info("Inside collision");
    if (!gameplay::FadedOut(alpha)) return;
    gm->Check1 = true;
    gm->MarkTaskFinished(kPatchTool);
    SoundController::StopAll();
    gameplay::DestroyBoxCollider(&sceneObject());
    gameplay::DestroyBoxCollider(&dirt);
    gameplay::DestroyDragOnParent(*this);
    gameplay::FinishTool(kPatchTool, kWho);
    gameplay::BarsFull();
    gameplay::SetWhite(dirt, 0.0f);
    return;
  }

  gameplay::SetBars({Bar::Loadingbaranim1, Bar::Level2Loadingbaranim}, true);
  const float alpha = gameplay::Fade(dirt, patch->step, kWho);
  Log::Info("Inside collision");
  gameplay::StartBrushParticles();
  if (!gameplay::FadedOut(alpha)) return;
  // The flag is raised before AllFlags is asked, so the patch that fades last completes the set.
  // With Check1, Check2, Check3 and Check5 already true, fading out "tyremud1" sets Check4 and
  // runs LevelTwoFinish in the same step.
  gm->*(patch->flag) = true;
  if (AllFlags(*gm)) LevelTwoFinish(dirt);
  gameplay::SetWhite(dirt, 0.0f);
}

void CollisionScriptLevel2::LevelTwoFinish(engine::SceneObject& dirt) {
  if (GameManager* gm = GameManager::instance.Get()) gm->MarkTaskFinished(kPatchTool);
  Log::Info("finish");
  SoundController::StopAll();
  gameplay::StopBrushParticles();
  gameplay::DestroyBoxCollider(&sceneObject());
  gameplay::DestroyBoxCollider(&dirt);
  gameplay::DestroyDragOnParent(*this);
  gameplay::FinishTool(kPatchTool, kWho);
  gameplay::BarsFull();
}

// A dent has three children: 0 the dent overlay, 1 the repaired look, 2 a marker.
void CollisionScriptLevel2::DentStep(engine::SceneObject& dent) {
  Log::Info("Inside collision");
  gameplay::SetBars({Bar::Loadingbaranim1, Bar::Level2Loadingbaranim}, true);
  engine::SceneObject* overlay = gameplay::ChildOf(dent, 0, kWho);
  engine::SceneObject* repaired = gameplay::ChildOf(dent, 1, kWho);
  const float alpha = gameplay::Fade(dent, 0.05f, kWho);
  // Stays 0 without an overlay child, so that a missing overlay does not hold up the repair and
  // the dent's own alpha decides.
  float overlayAlpha = 0.0f;
  if (overlay) {
    // An overlay at alpha 1.0 goes to 0.95, then 0.90 and so on, while the repaired look gains the
    // same 0.05 per step. The repair waits until both the dent and its overlay have faded out, so
    // the slower of the two sets the time.
    overlayAlpha = gameplay::AlphaOf(*overlay) - 0.05f;
    gameplay::SetWhite(*overlay, overlayAlpha);
  }
  if (repaired) gameplay::SetWhite(*repaired, gameplay::AlphaOf(*repaired) + 0.05f);
  if (!gameplay::FadedOut(alpha) || !gameplay::FadedOut(overlayAlpha)) return;

  // Takes the dent out of further contacts. Its alpha stays at zero, so with the box still on, the
  // next step would count the same dent again.
  if (auto* box = dent.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  if (engine::SceneObject* marker = gameplay::ChildOf(dent, 2, kWho)) engine::SceneObject::Destroy(marker);
  if (overlay) gameplay::SetWhite(*overlay, 0.0f);
  gameplay::SetWhite(dent, 0.0f);
  if (repaired) gameplay::SetWhite(*repaired, 1.0f);
  // The counter is shared with the "tool6" placements in Drag. Counts 1 to 3 return below and
  // leave the tool in hand; the repair that makes it 4 goes on to finish the task.
  GameManager::Dentcounter += 1;
  if (GameManager::Dentcounter < 4) return;
  if (GameManager* gm = GameManager::instance.Get()) gm->MarkTaskFinished(kDentTool);
  SoundController::StopAll();
  Log::Info("{}", GameManager::Dentcounter);
  gameplay::DestroyBoxCollider(&sceneObject());
  gameplay::DestroyDragOnParent(*this);
  gameplay::FinishTool(kDentTool, kWho);
  gameplay::BarsFull();
  // The counter is static and outlives this component, so it is set back for its next user.
  // Further dents are held off by tool 6's finished mark, not by the count.
  GameManager::Dentcounter = 0;
}

// Leaving the dirt ends just the bars and the brush effect. Faded alphas and raised flags stay as
// they are, so the next stroke carries on from there.
void CollisionScriptLevel2::OnTriggerExit2D(engine::Collider2D*) {
  gameplay::BarsOff();
  gameplay::StopBrushParticles();
}

void CollisionScriptLevel2::OnCollisionExit2D(const engine::Collision2D&) {
  SoundController::StopAll();
  gameplay::BarsOff();
  gameplay::StopBrushParticles();
}
