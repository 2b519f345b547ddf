#pragma once
// Plays one dialogue session at a time into a panel: each line typed letter by letter after its
// speaker's name, with the talking figure animated, waiting two seconds or for the Next button.
// The session routine belongs to the manager and ends with its object.
#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/dialogue/DialogueTypes.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class NPCAnimator;

namespace Morvane::Dialogue {

class DialogueManager : public engine::Component {
  GLOSSMEND_DECLARE_AS(DialogueManager, "Morvane.Dialogue.DialogueManager") {
    GLOSSMEND_MEMBERS(DialoguePanel, DialogueText, NextButton, SkipButton, npcAnimator);
  }

 public:
  using Action = std::function<void()>;

  engine::Handle<engine::SceneObject> DialoguePanel;
  engine::Handle<engine::Text> DialogueText;
  engine::Handle<engine::Button> NextButton;
  engine::Handle<engine::Button> SkipButton;  // nothing uses it
  engine::Handle<NPCAnimator> npcAnimator;
  bool NextBtnClicked = false;

  void Awake() override;
  void Start() override;

  // Returns at once; a live `_npcAnimator` replaces the manager's for this and later sessions.
  void StartDialogue(const std::vector<DialogueSystem>& dialogueSystem, DialogueSession session,
                     NPCAnimator* _npcAnimator, bool levelComplete, Action onStart, Action onFinish);
  engine::Routine _StartDialogue(std::vector<DialogueSystem> dialogueSystem, DialogueSession session,
                                 bool levelComplete, Action onStart, Action onFinish);

  // What the field shows before a line: the speaker's name, ": ", a line break and six spaces.
  static std::string SpeakerPrefix(DialoguePlayer speaker);
};

}  // namespace Morvane::Dialogue
