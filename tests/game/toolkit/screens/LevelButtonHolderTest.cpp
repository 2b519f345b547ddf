/*
 * Drives a level button through its life: Start finds the parts, SetupData fills them, and a press
 * writes the chosen level to the saved preferences. The tests read the outcome back from those
 * preferences and from the log. Saved progress decides which levels a press may select, and a
 * marker saved per level decides whether the choice counts as a replay.
 */
#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"
#include "game/toolkit/screens/LevelButtonHolder.h"
#include "support/TestEngine.h"

using namespace engine;
using Prefs = Morvane::SaveManager::SaveManager::Prefs;

namespace {

class LevelButtonHolderTest : public test::EngineTest {
 protected:
  // A button with its image, a label child and a padlock child, set up by Start.
  LevelButtonHolder* MakeButton(int levelIndex = -1) {
    // The button, image and label must exist before the Step below, because the holder looks them
    // up in its Start. The padlock and the index are assigned by hand.
    SceneObject* o = CreateObject("LevelButton");
    button_ = o->AddComponent<Button>();
    o->AddComponent<Image>();
    label_ = CreateObject("Label", &o->transform())->AddComponent<Text>();
    lock_ = CreateObject("Lock", &o->transform());
    auto* holder = o->AddComponent<LevelButtonHolder>();
    holder->Lock = lock_;
    holder->LevelIndex = levelIndex;
    Step();
    return holder;
  }
  // The fallback of -100 stands for nothing saved; -1 would not do, since one case below really
  // selects -1.
  static int Current() { return Prefs::GetInt(SharedVariables::CurrentLevelNo, -100); }
  Button* button_ = nullptr;
  Text* label_ = nullptr;
  SceneObject* lock_ = nullptr;
};

TEST_F(LevelButtonHolderTest, StartFindsItsPartsAndSetupFillsThem) {
  LevelButtonHolder* holder = MakeButton();
  EXPECT_EQ(holder->button.Get(), button_);
  EXPECT_EQ(holder->LevelText.Get(), label_);
  EXPECT_NE(holder->image.Get(), nullptr);

  auto sprite = std::make_shared<Sprite>();
  holder->SetupData({sprite, 4, "Level ", true});
  // The index counts from zero and the label from one, so index 4 reads "Level 5".
  EXPECT_EQ(label_->text(), "Level 5");
  EXPECT_EQ(holder->LevelIndex, 4);
  EXPECT_EQ(holder->image->sprite, sprite);
  EXPECT_TRUE(lock_->activeSelf());

  // Without an index the label is the bare prefix, and the missing sprite and index leave the
  // earlier ones in place.
  holder->SetupData({nullptr, std::nullopt, "Garage", false});
  EXPECT_EQ(label_->text(), "Garage");
  EXPECT_EQ(holder->LevelIndex, 4);  // kept
  EXPECT_EQ(holder->image->sprite, sprite);
  EXPECT_FALSE(lock_->activeSelf());

  // An empty prefix hides the label object, even though an index is given.
  holder->SetupData({nullptr, 1, "", false});
  EXPECT_FALSE(label_->sceneObject().activeSelf());
}

TEST_F(LevelButtonHolderTest, ClickSelectsOnlyLevelsTheSavedProgressAllows) {
  Prefs::SetInt(SharedVariables::UnlockedLevels, 3);
  struct Case {
    int levelIndex;
    bool selects;
  };
  // With 3 saved, indexes 0 to 3 pass and 4 is the first refused. The limit works upwards only, so
  // -1 is selected too.
  for (const Case& c : {Case{0, true}, Case{3, true}, Case{4, false}, Case{7, false}, Case{-1, true}}) {
    SCOPED_TRACE(c.levelIndex);
    // Without this, a refused press would read back the level that an earlier case selected.
    PreferenceStore::DeleteKey(SharedVariables::CurrentLevelNo);
    LevelButtonHolder* holder = MakeButton();
    holder->LevelIndex = c.levelIndex;
    holder->SetupData({nullptr, std::nullopt, "L", true});  // the padlock does not block
    button_->Press();
    EXPECT_EQ(Current(), c.selects ? c.levelIndex : -100);
    EXPECT_EQ(log().Contains("Selected Index: " + std::to_string(c.levelIndex)), c.selects);
    log().Clear();
    SceneObject::DestroyImmediate(&holder->sceneObject());
  }
}

TEST_F(LevelButtonHolderTest, SelectsOnTheFirstClickOnlyUntilSetUpAgain) {
  LevelButtonHolder* holder = MakeButton();
  holder->SetupData({nullptr, 0, "L", false});
  button_->Press();
  EXPECT_EQ(Current(), 0);
  // A value the button would never write: if the second press still selected, it would turn the 9
  // back into 0.
  Prefs::SetInt(SharedVariables::CurrentLevelNo, 9);
  button_->Press();
  EXPECT_EQ(Current(), 9);
  holder->SetupData({nullptr, 0, "L", false});
  button_->Press();
  EXPECT_EQ(Current(), 0);
}

TEST_F(LevelButtonHolderTest, ARepeatedLevelMarksTheReplay) {
  LevelButtonHolder* holder = MakeButton();
  holder->SelectLevel(2);
  EXPECT_FALSE(Prefs::HasKey(SharedVariables::RepeatingLevels));
  // The marker's key is the prefix followed by the index. Selecting level 2 before it was set left
  // the replay flag unwritten.
  Prefs::SetInt(SharedVariables::Level_ + "2", 1);
  holder->SelectLevel(2);
  EXPECT_EQ(Prefs::GetInt(SharedVariables::RepeatingLevels, 0), 1);
  EXPECT_EQ(Current(), 2);
}

}  // namespace
