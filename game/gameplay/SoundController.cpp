/*
 * Plays and stops the sounds in GameSounds by index. Other scripts use the static Play and
 * StopAll, which find the scene's instance and pass the call to its table. Awake has to claim that
 * instance first; until then the static calls do nothing.
 */
#include "game/gameplay/SoundController.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(SoundController);

namespace {
// An index beyond the table, or an entry without its source, is a scene error.
engine::AudioSource* SourceAt(const std::vector<engine::Handle<engine::SceneObject>>& sounds, int number) {
  // The index is checked before the table is read, so a negative or too large number ends in the
  // same error line as an empty entry or an object without an AudioSource.
  engine::SceneObject* obj = number >= 0 && number < static_cast<int>(sounds.size()) ? sounds[number].Get() : nullptr;
  engine::AudioSource* source = obj ? obj->GetComponent<engine::AudioSource>() : nullptr;
  if (!source) engine::Log::Error("SoundController: no game sound " + std::to_string(number));
  return source;
}
}  // namespace

void SoundController::Awake() { engine::ClaimInstance(instance, this, engine::InstanceForm::KeepFirstForScene); }

void SoundController::Playsounds(int number) {
  if (engine::AudioSource* source = SourceAt(GameSounds, number); source && !source->isPlaying()) source->Play();
}

void SoundController::Stopsound(int number) {
  if (engine::AudioSource* source = SourceAt(GameSounds, number)) source->Stop();
}

// Walks the table directly instead of going through SourceAt, so empty entries and objects without
// a source are passed over without error lines.
void SoundController::StopAllsounds() {
  for (const auto& entry : GameSounds)
    if (engine::SceneObject* obj = entry.Get())
      if (auto* source = obj->GetComponent<engine::AudioSource>()) source->Stop();
}

void SoundController::Play(int number) {
  if (SoundController* c = Instance()) c->Playsounds(number);
}

void SoundController::StopAll() {
  if (SoundController* c = Instance()) c->StopAllsounds();
}
