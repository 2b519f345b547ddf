#pragma once
// Keeps the background music's object alive across scene changes and holds the mute operations
// of the sound controls. As the controls are wired, the one named for muting un-mutes and the
// one named for un-muting mutes.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class BgSoundController : public engine::Component {
  GLOSSMEND_DECLARE(BgSoundController) { GLOSSMEND_MEMBERS(OnMuteBtnClicked, OnUnMuteBtnClicked); }

 public:
  void Start() override;
  void OnMuteBtnClicked();    // un-mutes the background and game sounds
  void OnUnMuteBtnClicked();  // mutes them

 private:
  void SetMuted(bool muted);
};
