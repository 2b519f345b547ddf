/*
 * Steps through the Sessions slots, with SessionCount as the index of the next one. Start and
 * OnTriggerEnter both lead to PlayNextSession, which hands the slot's session to the container's
 * manager along with two callbacks. The finishing callback marks the slot and moves the index on.
 */
#include "game/toolkit/dialogue/DialogueTrigger.h"

#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/behaviours/NPCAnimator.h"
#include "game/toolkit/dialogue/DialogueContainer.h"
#include "game/toolkit/dialogue/DialogueManager.h"

using namespace engine;

namespace Morvane::Dialogue {

GLOSSMEND_DEFINE(DialogueTrigger);

void DialogueTrigger::Start() { StartRoutine(StartDialogue()); }

Routine DialogueTrigger::StartDialogue() {
  // A container or figure set in the scene is kept; the parents are searched only for an empty
  // handle.
  if (!container) container = GetComponentInParent<DialogueContainer>();
  if (!npcAnimator) npcAnimator = GetComponentInParent<NPCAnimator>();
  if (CallDialogue == ::Morvane::Dialogue::CallDialogue::AtStart) PlayNextSession();
  co_await NextFrame();
}

int DialogueTrigger::SessionManager() { return SessionCount; }

void DialogueTrigger::Reset() {
  for (SessionArray& slot : Sessions) slot.Completed = false;
  SessionCount = 0;
}

void DialogueTrigger::OnTriggerEnter(Collider* other) {
  if (!other || !other->sceneObject().CompareTag(_CompareTag)) return;
  PlayNextSession();
  // None means the body is left alone, so this setting cannot be used to clear constraints.
  if (OnEnterRigidbodyConstraints != RigidbodyConstraints::None)
    if (Rigidbody* body = other->GetComponent<Rigidbody>()) body->constraints = OnEnterRigidbodyConstraints;
  // The session routine was started on the manager, so it does not depend on this object staying
  // active.
  sceneObject().SetActive(!DisableGameobjectOnTrigger);
}

void DialogueTrigger::PlayNextSession() {
  const int slot = SessionManager();
  // Every slot has been played: nothing is left to start.
  if (slot < 0 || slot >= static_cast<int>(Sessions.size())) return;
  DialogueContainer* box = container.Get();
  if (!box) return;
  DialogueManager* manager = box->dialogueManager.Get();
  if (!manager) return;
  Handle<DialogueTrigger> self(this);
  manager->StartDialogue(
      box->dialogueSystem, Sessions[static_cast<size_t>(slot)].Session, npcAnimator.Get(),
      box->LevelCompleteAtLastSession,
      [self] {
        if (DialogueTrigger* t = self.Get()) t->OnStart.Invoke();
      },
      [self, slot] {
        DialogueTrigger* t = self.Get();
        if (!t) return;
        t->OnFinish.Invoke();
        if (slot < static_cast<int>(t->Sessions.size())) t->Sessions[static_cast<size_t>(slot)].Completed = true;
        ++t->SessionCount;
      });
}

}  // namespace Morvane::Dialogue
