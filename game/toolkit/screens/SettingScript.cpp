/*
 * Keeps three on/off button pairs in step with the saved flags and sends their clicks to the audio
 * player. Start first shows the right half of each pair through SetAtStart, then wires the clicks
 * in AddListerners. Each click changes a flag through AudioPlayer and runs SetAtStart again to
 * redraw all three pairs.
 */
#include "game/toolkit/screens/SettingScript.h"

#include <functional>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/toolkit/audio/AudioPlayer.h"
#include "game/toolkit/panels/UIManagerBase.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using namespace engine;
using Prefs = Morvane::SaveManager::SaveManager::Prefs;

GLOSSMEND_DEFINE(setting);
GLOSSMEND_DEFINE(SettingScript);

void SettingScript::OnEnable() { addListeners.Init(SceneObject::FindObjectOfType<Morvane::UIManagerBase>()); }

void SettingScript::Start() {
  SetAtStart();
  AddListerners();
}

void SettingScript::SetAtStart() {
  const std::pair<const setting*, const std::string*> pairs[] = {{&MusicSetting, &SharedVariables::Music},
                                                                 {&SoundSetting, &SharedVariables::Sound},
                                                                 {&VibrationSetting, &SharedVariables::Vibration}};
  for (const auto& [pair, key] : pairs) {
    const bool on = Prefs::GetBool(*key, true, false);
    if (Button* b = pair->OnBtn.Get()) b->sceneObject().SetActive(on);
    if (Button* b = pair->OffBtn.Get()) b->sceneObject().SetActive(!on);
  }
}

void SettingScript::AddListerners() {
  using Toggle = void (AudioPlayer::*)(bool);
  // The value is the state a press asks for, not the one on show: with music on, OnBtn is visible
  // and calls ToggleMusic(false), after which OffBtn takes its place.
  auto wire = [this](const Handle<Button>& handle, Toggle toggle, bool value) {
    Button* button = handle.Get();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = Handle<SettingScript>(this), toggle, value] {
      // The player must act before SetAtStart reads the flags back, or the panel would show the
      // old state. With no player the same buttons simply stay.
      if (AudioPlayer* player = AudioPlayer::instance.Get()) (player->*toggle)(value);
      if (SettingScript* s = self.Get()) s->SetAtStart();
    });
  };
  wire(MusicSetting.OnBtn, &AudioPlayer::ToggleMusic, false);
  wire(MusicSetting.OffBtn, &AudioPlayer::ToggleMusic, true);
  wire(SoundSetting.OnBtn, &AudioPlayer::ToggleSound, false);
  wire(SoundSetting.OffBtn, &AudioPlayer::ToggleSound, true);
  wire(VibrationSetting.OnBtn, &AudioPlayer::ToggleVibration, false);
  wire(VibrationSetting.OffBtn, &AudioPlayer::ToggleVibration, true);
}
