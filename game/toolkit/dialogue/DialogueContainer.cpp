/*
 * Passes a request for a session on to the DialogueManager together with this container's session
 * list and level flag.
 */
#include "game/toolkit/dialogue/DialogueContainer.h"

#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/dialogue/DialogueManager.h"

namespace Morvane::Dialogue {

GLOSSMEND_COMPONENT(DialogueContainer, "Morvane.Dialogue.DialogueContainer") {
  type.Field("LevelCompleteAtLastSession", &DialogueContainer::LevelCompleteAtLastSession)
      .Field("dialogueManager", &DialogueContainer::dialogueManager)
      .Field("dialogueSystem", &DialogueContainer::dialogueSystem);
}

void DialogueContainer::PlayDialogue(DialogueSession session, NPCAnimator* npcAnimator, std::function<void()> onStart,
                                     std::function<void()> onFinish) {
  // Without a live manager the call does nothing, and neither onStart nor onFinish runs; a caller
  // that waits for onFinish must allow for that.
  if (DialogueManager* manager = dialogueManager.Get())
    manager->StartDialogue(dialogueSystem, session, npcAnimator, LevelCompleteAtLastSession, std::move(onStart),
                           std::move(onFinish));
}

}  // namespace Morvane::Dialogue
