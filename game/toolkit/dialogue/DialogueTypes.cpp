/*
 * Registers the dialogue enumerations and records with the type registry and turns enumeration
 * values into text. The two name functions serve display and logging, and keep their own tables
 * beside the registered names.
 */
#include "game/toolkit/dialogue/DialogueTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace Morvane::Dialogue {

// These strings match the enumerators. A new session needs an entry here and one in the table of
// DialogueSessionName.
GLOSSMEND_ENUM(DialogueSession, "Morvane.Dialogue.DialogueSession",
               {{"None", DialogueSession::None},
                {"Session_01", DialogueSession::Session_01},
                {"Session_02", DialogueSession::Session_02},
                {"Session_03", DialogueSession::Session_03},
                {"Session_04", DialogueSession::Session_04},
                {"Session_05", DialogueSession::Session_05}});
GLOSSMEND_ENUM(CallDialogue, "Morvane.Dialogue.CallDialogue",
               {{"None", CallDialogue::None},
                {"AtStart", CallDialogue::AtStart},
                {"OnTriggerEnter", CallDialogue::OnTriggerEnter}});
GLOSSMEND_ENUM(DialoguePlayer, "Morvane.Dialogue.DialoguePlayer",
               {{"None", DialoguePlayer::None},
                {"Player", DialoguePlayer::Player},
                {"Boss", DialoguePlayer::Boss},
                {"NPC", DialoguePlayer::NPC},
                {"Mechanic", DialoguePlayer::Mechanic},
                {"Customer", DialoguePlayer::Customer},
                {"Gang_Member", DialoguePlayer::Gang_Member}});

GLOSSMEND_DEFINE(Dialogues);
GLOSSMEND_DEFINE(DialogueSystem);
GLOSSMEND_DEFINE(SessionArray);

std::string DialogueSessionName(int value) {
  // Indexed by value, so the order must follow the enumeration, which runs from 0 without gaps: 3
  // gives "Session_03", while 6 is past the end and gives "6".
  static const char* const names[] = {"None", "Session_01", "Session_02", "Session_03", "Session_04", "Session_05"};
  if (value >= 0 && value < static_cast<int>(std::size(names))) return names[value];
  return std::to_string(value);
}

std::string DialoguePlayerName(DialoguePlayer speaker) {
  // The same rule of order holds here: 6 gives "Gang_Member" and 7 gives "7". The result is shown
  // to the player as the speaker's name, underscore included.
  static const char* const names[] = {"None", "Player", "Boss", "NPC", "Mechanic", "Customer", "Gang_Member"};
  const int value = static_cast<int>(speaker);
  if (value >= 0 && value < static_cast<int>(std::size(names))) return names[value];
  return std::to_string(value);
}

}  // namespace Morvane::Dialogue
