/*
 * Presses the switches of a SettingScript panel and checks which button of each pair is visible
 * and which flag reaches the preferences. Shows condenses the pairs into a string in the order
 * music, sound, vibration, so "110" means only vibration is off. Without an AudioPlayer a press on
 * the music switch changes nothing, so the tests that expect a change make one first. Saved flags
 * are picked up when a new panel starts, not when an existing one is reopened.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/toolkit/panels/UIManager.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"
#include "game/toolkit/screens/SettingScript.h"

using namespace engine;
using Prefs = Morvane::SaveManager::SaveManager::Prefs;

namespace screenstest {
namespace {

class SettingScriptTest : public ScreensTest {
 protected:
  // A settings panel with its three pairs of switches and a close button.
  SettingScript* MakePanel() {
    // Inactive until its buttons and close action are assigned, so activation finds them in place;
    // the Step after it runs one frame before a test looks at the panel.
    SceneObject* panel = CreateObject("Settings", nullptr, false);
    auto* s = panel->AddComponent<SettingScript>();
    for (setting* pair : {&s->MusicSetting, &s->SoundSetting, &s->VibrationSetting}) {
      pair->OnBtn = CreateObject("On", &panel->transform())->AddComponent<Button>();
      pair->OffBtn = CreateObject("Off", &panel->transform())->AddComponent<Button>();
    }
    close_ = CreateObject("Close", &panel->transform())->AddComponent<Button>();
    Morvane::ButtonAction a;
    a.button = close_;
    a.OnBtnClick = Morvane::OnClickAction::HideCurrentPanel;
    // Counts how often the close action runs, which would expose a listener added twice.
    a.OnClickButton = [this] { ++closes_; };
    s->addListeners.AddButtons = {a};
    panel->SetActive(true);
    Step();
    return s;
  }
  // "1" where a pair shows its On button, "0" where it shows Off, "?" for anything else.
  static std::string Shows(SettingScript* s) {
    std::string out;
    for (setting* pair : {&s->MusicSetting, &s->SoundSetting, &s->VibrationSetting}) {
      const bool on = pair->OnBtn->sceneObject().activeSelf(), off = pair->OffBtn->sceneObject().activeSelf();
      // A pair with both buttons showing, or neither, gives "?", so a match with "111" also proves
      // that exactly one button of each pair is visible.
      out += on && !off ? '1' : off && !on ? '0' : '?';
    }
    return out;
  }
  Button* close_ = nullptr;
  int closes_ = 0;
};

TEST_F(SettingScriptTest, FirstRunShowsEverySwitchOn) {
  MakeAudioPlayer();
  EXPECT_EQ(Shows(MakePanel()), "111");
}

TEST_F(SettingScriptTest, EachSwitchFlipsItsPairAndSavesTheFlag) {
  MakeAudioPlayer();
  SettingScript* s = MakePanel();
  // The On button is the one shown while the setting is on, so pressing it switches the setting
  // off.
  s->VibrationSetting.OnBtn->Press();
  EXPECT_EQ(Shows(s), "110");
  // The default is the opposite of the expected value, so a missing key fails the check.
  EXPECT_FALSE(Prefs::GetBool(SharedVariables::Vibration, true));
  s->VibrationSetting.OffBtn->Press();
  EXPECT_EQ(Shows(s), "111");
  s->MusicSetting.OnBtn->Press();
  s->SoundSetting.OnBtn->Press();
  EXPECT_EQ(Shows(s), "001");
  EXPECT_FALSE(Prefs::GetBool(SharedVariables::Music, true));
  EXPECT_FALSE(Prefs::GetBool(SharedVariables::Sound, true));
}

TEST_F(SettingScriptTest, SavedSwitchesComeBackAfterTheStoreIsReopened) {
  AudioPlayer* player = MakeAudioPlayer();
  SettingScript* s = MakePanel();
  s->SoundSetting.OnBtn->Press();
  s->VibrationSetting.OnBtn->Press();
  // The old panel and player go before the store closes, so the new pair can get the flags only
  // from what was saved.
  SceneObject::DestroyImmediate(&s->sceneObject());
  SceneObject::DestroyImmediate(&player->sceneObject());
  PreferenceStore::Close();  // written to disk and dropped from memory
  EXPECT_FALSE(PreferenceStore::IsOpen());
  MakeAudioPlayer();
  // Music was never pressed and shows on; sound and vibration return as off.
  EXPECT_EQ(Shows(MakePanel()), "100");
}

TEST_F(SettingScriptTest, WithoutAnAudioPlayerASwitchChangesNothing) {
  SettingScript* s = MakePanel();
  s->MusicSetting.OnBtn->Press();
  EXPECT_EQ(Shows(s), "111");
  // Checking for the key tells "nothing written" apart from "written as true".
  EXPECT_FALSE(Prefs::HasKey(SharedVariables::Music));
}

TEST_F(SettingScriptTest, ReopeningThePanelDoesNotReadTheFlagsAgainButRewiresItsButtons) {
  MakeAudioPlayer();
  Create<UIManager>("Manager");
  SettingScript* s = MakePanel();
  Prefs::SetBool(SharedVariables::Music, false);  // changed behind the panel's back
  s->sceneObject().SetActive(false);
  s->sceneObject().SetActive(true);
  Step();
  // Still on although the stored flag is now false: reopening leaves the switches as they were.
  EXPECT_EQ(Shows(s), "111");
  close_->Press();
  EXPECT_EQ(closes_, 1);
  // A reopening that wired the button again without unwiring it first would leave two listeners
  // here.
  EXPECT_EQ(close_->onClick.ListenerCount(), 1u);
}

TEST_F(SettingScriptTest, AMissingButtonIsSkipped) {
  MakeAudioPlayer();
  SceneObject* panel = CreateObject("Settings", nullptr, false);
  auto* s = panel->AddComponent<SettingScript>();
  // The one button assigned; the rest stay unset, and starting, refreshing and pressing must all
  // cope with that.
  s->SoundSetting.OffBtn = CreateObject("Off", &panel->transform())->AddComponent<Button>();
  panel->SetActive(true);
  Step();
  EXPECT_FALSE(s->SoundSetting.OffBtn->sceneObject().activeSelf());
  Prefs::SetBool(SharedVariables::Sound, false);
  // Calling this directly does read the flags again, unlike reopening the panel.
  s->SetAtStart();
  EXPECT_TRUE(s->SoundSetting.OffBtn->sceneObject().activeSelf());
  s->SoundSetting.OffBtn->Press();
  EXPECT_TRUE(Prefs::GetBool(SharedVariables::Sound, false));
  EXPECT_FALSE(s->SoundSetting.OffBtn->sceneObject().activeSelf());
}

}  // namespace
}  // namespace screenstest
