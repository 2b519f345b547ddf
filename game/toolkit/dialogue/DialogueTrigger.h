#pragma once
// Plays its container's sessions one after another: at start (AtStart) and each time an object
// with the right tag enters its 3D trigger volume. The slot moves on only when a session ends.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"
#include "game/toolkit/dialogue/DialogueTypes.h"

class NPCAnimator;

namespace Morvane::Dialogue {

class DialogueContainer;

class DialogueTrigger : public engine::Component, public engine::TriggerListener3D {
  GLOSSMEND_DECLARE_AS(DialogueTrigger, "Morvane.Dialogue.DialogueTrigger") {
    GLOSSMEND_MEMBERS(Sessions, container, CallDialogue, _CompareTag, OnEnterRigidbodyConstraints,
                      DisableGameobjectOnTrigger, DisablePlayerOnTrigger, OnStart, OnFinish, npcAnimator, SessionCount);
  }

 public:
  std::vector<SessionArray> Sessions;
  engine::Handle<DialogueContainer> container;
  ::Morvane::Dialogue::CallDialogue CallDialogue = ::Morvane::Dialogue::CallDialogue::None;
  std::string _CompareTag;
  engine::RigidbodyConstraints OnEnterRigidbodyConstraints = engine::RigidbodyConstraints::None;
  bool DisableGameobjectOnTrigger = true;
  bool DisablePlayerOnTrigger = true;  // nothing reads it
  engine::SceneEvent OnStart;
  engine::SceneEvent OnFinish;
  engine::Handle<NPCAnimator> npcAnimator;
  int SessionCount = 0;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  engine::Routine StartDialogue();
  // The slot to play next.
  int SessionManager();
  // The editor's reset: every slot not completed, back to the first.
  void Reset();

 private:
  void PlayNextSession();
};

}  // namespace Morvane::Dialogue
