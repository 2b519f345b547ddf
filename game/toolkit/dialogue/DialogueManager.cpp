/*
 * Plays a session as a routine that goes through its lines frame by frame. Two flags drive it: a
 * per-line one set when the typing completes, and NextBtnClicked, which the button's listener sets
 * and the routine clears once it has acted on the press. The caller's callbacks frame the run,
 * onStart before the panel opens and onFinish after it has closed.
 */
#include "game/toolkit/dialogue/DialogueManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/toolkit/behaviours/NPCAnimator.h"
#include "game/toolkit/text/TextAnimation.h"

using namespace engine;
using Morvane::TextWritter::TextExtensions;

namespace Morvane::Dialogue {

GLOSSMEND_DEFINE(DialogueManager);

namespace {
// At this delay per letter a line of 40 letters types in about 1.2 seconds; without buttons the
// hold brings it to about 3.2.
constexpr float kLetterSeconds = 0.03f;
constexpr double kLineHoldSeconds = 2.0;
}  // namespace

std::string DialogueManager::SpeakerPrefix(DialoguePlayer speaker) {
  return DialoguePlayerName(speaker) + ": \n      ";
}

void DialogueManager::Awake() {
  if (SceneObject* panel = DialoguePanel.Get()) panel->SetActive(false);
}

void DialogueManager::Start() {
  Button* next = NextButton.Get();
  if (!next) return;
  next->onClick.RemoveAllListeners();
  // The click only sets a flag; the session routine picks it up on its next frame test.
  next->onClick.AddListener([self = Handle<DialogueManager>(this)] {
    if (DialogueManager* m = self.Get()) m->NextBtnClicked = true;
  });
}

void DialogueManager::StartDialogue(const std::vector<DialogueSystem>& dialogueSystem, DialogueSession session,
                                    NPCAnimator* _npcAnimator, bool levelComplete, Action onStart, Action onFinish) {
  // A null or dying figure leaves the earlier one in place.
  if (_npcAnimator && !_npcAnimator->IsDestroying()) npcAnimator = _npcAnimator;
  StartRoutine(_StartDialogue(dialogueSystem, session, levelComplete, std::move(onStart), std::move(onFinish)));
}

// The list is taken by value because the routine runs on over many frames, when a reference to the
// caller's list might no longer be valid.
Routine DialogueManager::_StartDialogue(std::vector<DialogueSystem> dialogueSystem, DialogueSession session,
                                        bool levelComplete, Action onStart, Action onFinish) {
  auto found = std::find_if(dialogueSystem.begin(), dialogueSystem.end(),
                            [session](const DialogueSystem& s) { return s.dialogueSession == session; });
  // An unknown session ends here before onStart, so onFinish does not run either.
  if (found == dialogueSystem.end()) co_return;
  if (onStart) onStart();
  if (SceneObject* panel = DialoguePanel.Get()) panel->SetActive(true);
  const DialogueSystem entry = *found;

  for (const Dialogues& line : entry.dialogues) {
    // Shared with the completion callback, so the flag stays valid even if that callback outlives
    // this turn of the loop.
    auto typed = std::make_shared<bool>(false);
    if (Button* next = NextButton.Get()) next->sceneObject().SetActive(entry.enableButtons);
    if (NPCAnimator* figure = npcAnimator.Get()) {
      if (line.dialoguePlayer == DialoguePlayer::Player) figure->ResetAnimator();
      else figure->PlayRandAnimation();
    }
    const std::string prefix = SpeakerPrefix(line.dialoguePlayer);
    if (Text* field = DialogueText.Get()) {
      TextExtensions::WriteLetter(field, line.dialogue, kLetterSeconds)
          ->SetIndividualDelay(true)
          ->SetPresetMessage(prefix)
          ->OnComplete([typed] { *typed = true; })
          ->Start(true);
    } else {
      *typed = true;  // nowhere to type: the line counts as shown
    }

    // Conditions are tested once per frame, as plain loops.
    if (!entry.enableButtons) {
      while (!*typed) co_await NextFrame();
      co_await WaitSeconds(kLineHoldSeconds);
      continue;
    }
    while (!*typed && !NextBtnClicked) co_await NextFrame();
    if (!*typed) {
      // Next while typing: the whole line at once, then wait for the next press.
      if (Text* field = DialogueText.Get()) {
        // The writer is stopped before the full text is set, so that it does not go on writing
        // over it.
        TextExtensions::Kill(field);
        field->SetText(prefix + line.dialogue);
      }
      // Uses up this press. Otherwise the loop below would end at once and the completed line
      // would be skipped.
      NextBtnClicked = false;
    }
    while (!NextBtnClicked) co_await NextFrame();
    NextBtnClicked = false;
  }

  // The panel closes before the event and onFinish run, so either may start something that opens
  // it again.
  if (SceneObject* panel = DialoguePanel.Get()) panel->SetActive(false);
  entry.OnComplete.Invoke();
  if (levelComplete) Log::Info("Session: " + DialogueSessionName(static_cast<int>(dialogueSystem.size())));
  if (onFinish) onFinish();
  co_await NextFrame();
}

}  // namespace Morvane::Dialogue
