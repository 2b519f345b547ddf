/*
 * Fills one level button from a ButtonInfo and turns its first click into a saved level choice.
 * SetupData writes the title, sprite and padlock, then attaches a click callback if the saved
 * unlocked level has reached LevelIndex. That callback goes through SelectLevel, which records the
 * choice in Prefs.
 */
#include "game/toolkit/screens/LevelButtonHolder.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using namespace engine;
using Prefs = Morvane::SaveManager::SaveManager::Prefs;

GLOSSMEND_DEFINE(LevelButtonHolder);

void LevelButtonHolder::Start() {
  if (!button) button = GetComponent<Button>();
  if (!image) image = GetComponent<Image>();
  if (!LevelText) LevelText = GetComponentInChildren<Text>(false);
}

void LevelButtonHolder::SetupData(const ButtonInfo& buttonInfo) {
  if (buttonInfo.levelNo) LevelIndex = *buttonInfo.levelNo;
  if (buttonInfo.LevelTitle.empty()) {
    if (Text* label = LevelText.Get()) label->sceneObject().SetActive(false);
  } else if (Text* label = LevelText.Get()) {
    // The number shown is one-based: the title "Level " with levelNo 0 reads "Level 1", and
    // without a levelNo the title stands alone.
    label->SetText(buttonInfo.LevelTitle + (buttonInfo.levelNo ? std::to_string(*buttonInfo.levelNo + 1) : ""));
  }
  if (buttonInfo.sprite && image) image->sprite = buttonInfo.sprite;
  if (SceneObject* padlock = Lock.Get()) padlock->SetActive(buttonInfo.Locked);

  Button* b = button.Get();
  if (!b) return;
  const int unlocked = Prefs::GetInt(SharedVariables::UnlockedLevels, 0, false);
  // Old listeners go before the unlock check, so a button set up again for a level out of reach
  // keeps no earlier callback. With 3 saved, index 3 gets a callback and index 4 gets none.
  b->onClick.RemoveAllListeners();
  if (unlocked < LevelIndex) return;
  // The selection happens on the first click only: the callback removes itself.
  b->onClick.AddListener([self = Handle<LevelButtonHolder>(this), target = Handle<Button>(b)] {
    if (LevelButtonHolder* holder = self.Get()) holder->SelectLevel(holder->LevelIndex);
    if (Button* bb = target.Get()) bb->onClick.RemoveAllListeners();
  });
}

void LevelButtonHolder::SelectLevel(int levelIndex) {
  if (Prefs::GetInt(SharedVariables::Level_ + std::to_string(levelIndex), 0, false) == 1)
    Prefs::SetInt(SharedVariables::RepeatingLevels, 1, false);
  Prefs::SetInt(SharedVariables::CurrentLevelNo, levelIndex, false);
  Log::Info("Selected Index: " + std::to_string(levelIndex));
}
