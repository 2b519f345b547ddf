/*
 * Keeps the data a session needs in one component, for PlayDialogue and for DialogueTrigger, which
 * reads the fields directly.
 */
#pragma once
// A scene's dialogue sessions and the manager that plays them.
#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/dialogue/DialogueTypes.h"

class NPCAnimator;

namespace Morvane::Dialogue {

class DialogueManager;

class DialogueContainer : public engine::Component {
  GLOSSMEND_DECLARE_AS(DialogueContainer, "Morvane.Dialogue.DialogueContainer") {
    GLOSSMEND_MEMBERS(LevelCompleteAtLastSession, dialogueManager, dialogueSystem);
  }

 public:
  // Passed along with each session; the manager uses it only to decide whether to write a log line
  // at the end.
  bool LevelCompleteAtLastSession = false;
  engine::Handle<DialogueManager> dialogueManager;
  // Searched by session value, and the first match is played, so a second entry with the same
  // value is never reached.
  std::vector<DialogueSystem> dialogueSystem;

  void PlayDialogue(DialogueSession session, NPCAnimator* npcAnimator, std::function<void()> onStart,
                    std::function<void()> onFinish);
};

}  // namespace Morvane::Dialogue
