#pragma once
// The dialogue system's enumerations and the records a scene edits: lines, sessions and the
// session slots of a trigger.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"

namespace Morvane::Dialogue {

enum class DialogueSession : int32_t {
  None = 0,
  Session_01 = 1,
  Session_02 = 2,
  Session_03 = 3,
  Session_04 = 4,
  Session_05 = 5
};
enum class CallDialogue : int32_t { None = 0, AtStart = 1, OnTriggerEnter = 2 };
// The speaker of a line, shown by its name.
enum class DialoguePlayer : int32_t {
  None = 0,
  Player = 1,
  Boss = 2,
  NPC = 3,
  Mechanic = 4,
  Customer = 5,
  Gang_Member = 6
};

// The name of the value, or its bare number when no member has it (a value a scene wrote
// outside the list).
std::string DialogueSessionName(int value);
std::string DialoguePlayerName(DialoguePlayer speaker);

struct Dialogues {
  DialoguePlayer dialoguePlayer = DialoguePlayer::None;
  std::string dialogue;
  GLOSSMEND_DECLARE_RECORD_AS(Dialogues, "Morvane.Dialogue.Dialogues") { GLOSSMEND_MEMBERS(dialoguePlayer, dialogue); }
};

struct DialogueSystem {
  DialogueSession dialogueSession = DialogueSession::None;
  bool enableButtons = false;  // the Next button shows and each line waits for it
  std::vector<Dialogues> dialogues;
  engine::SceneEvent OnComplete;
  GLOSSMEND_DECLARE_RECORD_AS(DialogueSystem, "Morvane.Dialogue.DialogueSystem") {
    GLOSSMEND_MEMBERS(dialogueSession, enableButtons, dialogues, OnComplete);
  }
};

struct SessionArray {
  bool Completed = false;
  DialogueSession Session = DialogueSession::None;
  GLOSSMEND_DECLARE_RECORD_AS(SessionArray, "Morvane.Dialogue.SessionArray") { GLOSSMEND_MEMBERS(Completed, Session); }
};

}  // namespace Morvane::Dialogue
