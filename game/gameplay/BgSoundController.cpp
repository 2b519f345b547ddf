/*
 * Both click handlers pass through SetMuted, which sets the mute flag on the audio sources of the
 * background sound and the listed game sounds. Empty handles and objects without a source are
 * skipped.
 */
#include "game/gameplay/BgSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SoundController.h"

GLOSSMEND_DEFINE(BgSoundController);

void BgSoundController::Start() { engine::SceneObject::DontDestroyOnLoad(&sceneObject()); }

void BgSoundController::OnMuteBtnClicked() { SetMuted(false); }

void BgSoundController::OnUnMuteBtnClicked() { SetMuted(true); }

void BgSoundController::SetMuted(bool muted) {
  if (SoundController* sounds = SoundController::Instance()) {
    if (engine::SceneObject* bg = sounds->BgSound.Get())
      if (auto* source = bg->GetComponent<engine::AudioSource>()) source->mute = muted;
    for (const auto& entry : sounds->GameSounds)
      if (engine::SceneObject* obj = entry.Get())
        if (auto* source = obj->GetComponent<engine::AudioSource>()) source->mute = muted;
  }
  // Set even when there is no sound controller, so the shared flag still records the choice.
  GameManager::isMute = muted;
}
