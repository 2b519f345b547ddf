#pragma once
// The settings panel: music, sound and vibration switches, each a pair of buttons of which the
// one matching the saved flag is shown, plus the panel's own action buttons. The audio player
// keeps and saves the flags; the panel reads them back at start and after each of its switches.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/panels/AddListeners.h"

namespace engine {
class Button;
}

// One switch: OnBtn shows while the flag is on (pressing it turns it off), OffBtn the reverse.
struct setting {
  engine::Handle<engine::Button> OnBtn;
  engine::Handle<engine::Button> OffBtn;
  GLOSSMEND_DECLARE_RECORD(setting) { GLOSSMEND_MEMBERS(OnBtn, OffBtn); }
};

class SettingScript : public engine::Component {
  GLOSSMEND_DECLARE(SettingScript) { GLOSSMEND_MEMBERS(addListeners, MusicSetting, SoundSetting, VibrationSetting); }

 public:
  AddListeners addListeners;
  setting MusicSetting;
  setting SoundSetting;
  setting VibrationSetting;

  void OnEnable() override;
  void Start() override;

  void SetAtStart();
  void AddListerners();
};
