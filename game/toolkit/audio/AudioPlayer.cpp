/*
 * Plays music and effects through audio sources on child objects, tracked by name in
 * activeSources. Awake claims the single instance and loads the settings that every later call
 * reads. Music goes through one reused source, and PlayMusic and StopMusic change its volume
 * through a fade held in fadeCoroutine, so a new request replaces the running one. Effects go
 * through StartEffect, which makes a source, plays it and starts a routine that removes it later.
 * The volume setters and the toggles write all settings back to the preference store.
 */
#include "game/toolkit/audio/AudioPlayer.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/save/SaveManager.h"

GLOSSMEND_DEFINE(AudioPlayer);

namespace {

using engine::AudioSource;
using engine::Handle;
namespace Mathf = engine::Mathf;
using Prefs = Morvane::SaveManager::SaveManager::Prefs;

const std::string kMusic = "Music";

// A volume from the store or a caller: NaN is no volume at all, the rest is kept in 0..1.
float Volume(float v, float fallback) { return std::isnan(v) ? fallback : Mathf::Clamp01(v); }

// The list must not be empty, which callers check first. The upper bound is exclusive: three clips
// give an index from 0 to 2.
std::shared_ptr<engine::AudioClip> RandomOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace

void AudioPlayer::Awake() {
  // A second copy stops here, before it creates tables or touches the stored settings.
  if (!engine::ClaimInstance(instance, this, engine::InstanceForm::KeepFirstSurviveLoads)) return;
  // Both tables must exist before LoadSettings, which writes through these pointers without a
  // test.
  if (!musicSettings) musicSettings = std::make_shared<AudioSettings>();
  if (!sfxSettings) sfxSettings = std::make_shared<AudioSettings>();
  LoadSettings();
}

void AudioPlayer::Start() {
  if (!playMusicAtStart) return;
  // The lambda captures nothing and takes the player as a parameter, because the coroutine frame
  // keeps its parameters while a capture would die with the temporary lambda at the end of this
  // statement.
  StartRoutine([](AudioPlayer& self) -> engine::Routine {
    co_await engine::WaitSeconds(self.initialDelay);
    self.PlayMusic(AudioType::MainMenu, false, 1.0f);
  }(*this));
}

// ---- settings ----------------------------------------------------------------------------------

void AudioPlayer::LoadSettings() {
  // On a first run the defaults are written and then read back below, so music starts at 0.7. The
  // fallback of 1 counts only when the marker is present but the volume key is missing or holds
  // NaN.
  if (!Prefs::HasKey(KeyDefaultsSet)) SetDefaultSettings();
  musicSettings->volume = Volume(Prefs::GetFloat(KeyMusicVolume, 1.0f), 1.0f);
  sfxSettings->volume = Volume(Prefs::GetFloat(KeySFXVolume, 1.0f), 1.0f);
  musicSettings->enabled = Prefs::GetBool(KeyMusicEnabled, true);
  sfxSettings->enabled = Prefs::GetBool(KeySFXEnabled, true);
  VibrationEnabled = Prefs::GetBool(KeyVibrationEnabled, true);
}

// Changes the store only. The live tables and VibrationEnabled keep their values until
// LoadSettings runs.
void AudioPlayer::SetDefaultSettings() {
  Prefs::SetFloat(KeyMusicVolume, 0.7f);
  Prefs::SetFloat(KeySFXVolume, 1.0f);
  Prefs::SetBool(KeyMusicEnabled, true);
  Prefs::SetBool(KeySFXEnabled, true);
  Prefs::SetBool(KeyVibrationEnabled, true);
  Prefs::SetBool(KeyDefaultsSet, true);
  Prefs::Save();
}

// Writes all five settings whichever one changed, but not the defaults marker, which
// SetDefaultSettings alone sets.
void AudioPlayer::SaveSettings() {
  Prefs::SetFloat(KeyMusicVolume, musicSettings->volume);
  Prefs::SetFloat(KeySFXVolume, sfxSettings->volume);
  Prefs::SetBool(KeyMusicEnabled, musicSettings->enabled);
  Prefs::SetBool(KeySFXEnabled, sfxSettings->enabled);
  Prefs::SetBool(KeyVibrationEnabled, VibrationEnabled);
  Prefs::Save();
}

// ---- music -------------------------------------------------------------------------------------

void AudioPlayer::PlayBGMusic() { PlayMusic(AudioType::MainMenu, false, 1.0f); }

void AudioPlayer::PlayBGMusic(bool /*random*/) { PlayMusic(AudioType::MainMenu, true, 1.0f); }

void AudioPlayer::PlayMusic(AudioType audioType, bool random, float fadeInTime) {
  if (audioType == AudioType::None || !musicSettings->enabled) return;
  AudioSource* source = GetOrCreateAudioSource(kMusic, true);
  if (source->isPlaying()) {
    // A playing track is never replaced; but one that is fading out to a stop is asked back,
    // or the music would end silent while it is meant to play.
    if (MusicFadingOut()) StartMusicFade(*source, musicSettings->volume, fadeInTime, false);
    return;
  }
  const AudioClipData* row = musicSettings->GetClipById(audioType);
  if (!row) {
    engine::Log::Warning("Music clip with ID '{0}' not found!", AudioTypeName(audioType));
    return;
  }
  if (fadeCoroutine) StopRoutine(fadeCoroutine);
  std::shared_ptr<engine::AudioClip> clip = row->clip;
  // Without the random flag the main clip is used even when variations exist, unlike effects,
  // which prefer variations.
  if (random && !row->variations.empty()) clip = RandomOf(row->variations);
  if (!clip) {
    engine::Log::Error("Audio clip is missing for " + row->displayName);
    return;
  }
  source->clip = clip;
  // The track starts silent, and StartMusicFade takes its starting point from this value, so it
  // has to be set before that call.
  source->volume = 0.0f;
  source->loop = row->loop;
  // 0 is the highest priority, ahead of effect rows, which default to 128.
  source->priority = 0;
  source->Play();
  StartMusicFade(*source, musicSettings->volume, fadeInTime, false);
}

// The clip is taken by value so that the coroutine owns a reference to it during the delay.
engine::Routine AudioPlayer::PlayNextMusic(std::shared_ptr<engine::AudioClip> oldClip, float delay) {
  co_await engine::WaitSeconds(delay);
  // Looked up after the wait, so no pointer into the clip table is held while the routine is
  // suspended.
  const AudioClipData* row = musicSettings->GetClipById(AudioType::MainMenu);
  if (!row) {
    engine::Log::Error("Music clip with ID '{0}' not found!", AudioTypeName(AudioType::MainMenu));
    co_return;
  }
  AudioSource* source = GetOrCreateAudioSource(kMusic, true);
  std::shared_ptr<engine::AudioClip> next = oldClip;
  // With variations A, B and C and old clip B, the draw is between A and C. Repeated entries of
  // the old clip are all left out.
  std::vector<std::shared_ptr<engine::AudioClip>> candidates;
  for (const auto& v : row->variations)
    if (v != oldClip) candidates.push_back(v);
  // No other variation than the old clip: the old clip again.
  if (!candidates.empty()) next = RandomOf(candidates);
  // Reached with null when the drawn variation is empty, or when there was neither another
  // variation nor an old clip. The source is left as it was.
  if (!next) co_return;
  source->clip = next;
  source->volume = 0.0f;
  source->loop = row->loop;
  source->priority = 0;
  source->Play();
  StartRoutine(FadeMusicVolume(Handle<AudioSource>(source), 0.0f, musicSettings->volume, 1.0f, false));
}

void AudioPlayer::StopMusic(float fadeOutTime) {
  AudioSource* source = MusicSource();
  if (!source || !source->isPlaying()) return;
  // The source keeps playing until the fade ends, so isPlaying stays true meanwhile and
  // MusicFadingOut tells this state apart.
  StartMusicFade(*source, 0.0f, fadeOutTime, true);
}

void AudioPlayer::SetMusicVolume(float volume) {
  // NaN has to be caught before the clamp and the save, or it could reach the source and the
  // store. Other values are clamped: 1.4 becomes 1.
  if (std::isnan(volume)) return;
  musicSettings->volume = Mathf::Clamp01(volume);
  if (AudioSource* source = MusicSource(); source && source->isPlaying()) source->volume = musicSettings->volume;
  SaveSettings();
}

void AudioPlayer::ToggleMusic(bool enabled) {
  // Set before PlayMusic is called below, because PlayMusic returns at once while music is
  // disabled.
  musicSettings->enabled = enabled;
  if (activeSources.count(kMusic)) UnloadUnusedSources();
  AudioSource* source = MusicSource();
  if (enabled) {
    // With no music source yet (music was off or missing at start) switching on starts it too.
    if (!source || (!source->isPlaying() && source->clip) || MusicFadingOut())
      PlayMusic(AudioType::MainMenu, false, 1.0f);
  } else if (source && source->isPlaying()) {
    // Starts a one second fade and returns. The clean-up after it skips the music source, so the
    // fade can finish.
    StopMusic(1.0f);
    UnloadUnusedSources();
  }
  SaveSettings();
}

engine::Routine AudioPlayer::FadeMusicVolume(Handle<AudioSource> source, float startVolume, float targetVolume,
                                             float duration, bool stopAfterFade) {
  // A duration of 0 or less skips the loop, which also avoids the division, and the target is set
  // at once. From 0 to 0.7 over 1 s, an elapsed time of 0.5 s gives 0.35.
  float elapsed = 0.0f;
  while (elapsed < duration) {
    // Fetched again after each wait, since the source may be destroyed between frames.
    AudioSource* s = source.Get();
    if (!s) co_return;
    s->volume = startVolume + Mathf::Clamp01(elapsed / duration) * (targetVolume - startVolume);
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  AudioSource* s = source.Get();
  if (!s) co_return;
  // The last step in the loop falls short of the target, for example at 0.98 of 1 s, so the exact
  // value is set here.
  s->volume = targetVolume;
  if (stopAfterFade && Mathf::Approximately(targetVolume, 0.0f)) s->Stop();
}

// Both tests are needed: fadeStops_ keeps its value after a fade has ended, and a running fade may
// be a fade-in.
bool AudioPlayer::MusicFadingOut() const { return fadeStops_ && fadeCoroutine.Running(); }

// Gives null both when there is no entry and when the entry's source is gone. It makes no source,
// so asking has no side effect.
AudioSource* AudioPlayer::MusicSource() const {
  auto it = activeSources.find(kMusic);
  return it == activeSources.end() ? nullptr : it->second.Get();
}

void AudioPlayer::StartMusicFade(AudioSource& source, float target, float duration, bool stopAfterFade) {
  // Two fades on one source would both write its volume each frame, so the older one ends first.
  if (fadeCoroutine) StopRoutine(fadeCoroutine);
  fadeStops_ = stopAfterFade;
  // Begins at the current volume, not at an end point: music called back at 0.3 rises from 0.3
  // without a jump.
  fadeCoroutine =
      StartRoutine(FadeMusicVolume(Handle<AudioSource>(&source), source.volume, target, duration, stopAfterFade));
}

// ---- effects -----------------------------------------------------------------------------------

void AudioPlayer::PlayButtonSound() { PlayOneShot(AudioType::Button); }

void AudioPlayer::PlayOneShot(AudioType audioType) { StartEffect(audioType, nullptr); }

void AudioPlayer::PlayOneShotAtPosition(AudioType audioType, engine::Vector3 position) {
  // The address of the local parameter is enough, as StartEffect reads it only during the call.
  StartEffect(audioType, &position);
}

std::string AudioPlayer::NewEffectName(AudioType audioType) const {
  const std::string prefix = "SFX_" + AudioTypeName(audioType) + "_";
  // Gives names such as SFX_Button_4821, with the number below 10000.
  std::string name = prefix + std::to_string(engine::Random::Range(0, 10000));
  // A name that a live source still holds is drawn again: replacing its entry would leave that
  // source untracked. Bounded, for the (never seen) case of thousands of live effects.
  for (int tries = 0; tries < 100; ++tries) {
    auto it = activeSources.find(name);
    // An entry whose source is gone counts as free, and its name may be used again.
    if (it == activeSources.end() || !it->second) break;
    name = prefix + std::to_string(engine::Random::Range(0, 10000));
  }
  return name;
}

AudioSource* AudioPlayer::StartEffect(AudioType audioType, const engine::Vector3* position) {
  if (audioType == AudioType::None || !sfxSettings->enabled) return nullptr;
  const AudioClipData* row = sfxSettings->GetClipById(audioType);
  if (!row) {
    engine::Log::Warning("SFX clip with ID '{0}' not found!", AudioTypeName(audioType));
    return nullptr;
  }
  const std::string name = NewEffectName(audioType);
  // The main clip is used only when the row has no variations.
  std::shared_ptr<engine::AudioClip> clip = row->variations.empty() ? row->clip : RandomOf(row->variations);
  if (!clip) {
    // An authoring fault the editor check reports too; nothing to play, so no source is made.
    engine::Log::Error("Audio clip is missing for " + row->displayName);
    return nullptr;
  }
  AudioSource* source = CreateAudioSource(name, false);
  if (position) source->transform().SetPosition(*position);
  source->clip = clip;
  // An effects volume of 0.8 and a row multiplier of 0.5 play at 0.4. The product is fixed here,
  // so a later change of the effects volume reaches new effects only.
  source->volume = sfxSettings->volume * row->volumeMultiplier;
  source->pitch = engine::Random::Range(row->minPitch, row->maxPitch);
  source->loop = false;
  source->spatialBlend = row->spatialBlend;
  source->priority = row->priority;
  // Comes after the row's own blend is applied, so a placed effect is fully positional whatever
  // the row says.
  if (position) {
    source->spatialBlend = 1.0f;
    source->rolloffMode = engine::AudioRolloffMode::Linear;
    source->minDistance = 1.0f;
    source->maxDistance = 20.0f;
  }
  source->Play();
  StartRoutine(ReleaseAudioSourceWhenFinished(name, clip->length()));
  return source;
}

void AudioPlayer::SetSFXVolume(float volume) {
  if (std::isnan(volume)) return;
  sfxSettings->volume = Mathf::Clamp01(volume);
  SaveSettings();
}

void AudioPlayer::ToggleSound(bool enabled) {
  // Set before the button sound, which therefore serves as audible confirmation when sound is
  // switched on.
  sfxSettings->enabled = enabled;
  if (enabled) PlayOneShot(AudioType::Button);
  SaveSettings();
}

// ---- vibration ---------------------------------------------------------------------------------

void AudioPlayer::ToggleVibration(bool enabled) {
  VibrationEnabled = enabled;
  SaveSettings();
}

void AudioPlayer::Vibrate() {
  if (VibrationEnabled) engine::Handheld::Vibrate();
}

void AudioPlayer::Vibrate(VibrationType type) {
  if (!VibrationEnabled) return;
  // The three strengths give the same vibration, as the device call takes no strength; a value
  // outside them does nothing.
  if (type == VibrationType::Light || type == VibrationType::Medium || type == VibrationType::Heavy)
    engine::Handheld::Vibrate();
}

// ---- sources -----------------------------------------------------------------------------------

AudioSource* AudioPlayer::GetOrCreateAudioSource(const std::string& name, bool persist) {
  // An entry whose source is gone is treated as missing, and the new source takes over its name.
  if (auto it = activeSources.find(name); it != activeSources.end())
    if (AudioSource* s = it->second.Get()) return s;
  return CreateAudioSource(name, persist);
}

AudioSource* AudioPlayer::CreateAudioSource(const std::string& name, bool /*persist*/) {
  engine::SceneObject* child = engine::SceneObject::Create("AudioSource_" + name, &transform());
  auto* source = child->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->loop = false;
  // Overwrites an existing entry without destroying its source, so callers first make sure that
  // the name is free.
  activeSources[name] = Handle<AudioSource>(source);
  return source;
}

void AudioPlayer::UnloadUnusedSources() {
  // Names are gathered first and erased after the loop, because erasing the current map entry
  // would break the iteration.
  std::vector<std::string> idle;
  for (auto& [name, handle] : activeSources) {
    // The music source is kept even when silent, so that its clip is still there for ToggleMusic
    // to test.
    if (name == kMusic) continue;
    AudioSource* s = handle.Get();
    if (s && s->isPlaying()) continue;
    if (s) engine::SceneObject::Destroy(&s->sceneObject());
    idle.push_back(name);
  }
  for (const auto& name : idle) activeSources.erase(name);
}

engine::Routine AudioPlayer::ReleaseAudioSourceWhenFinished(std::string sourceName, float clipLength) {
  // The source this release belongs to: the one registered now, right after it was made. Its
  // name may be taken over later; the release must not touch a newer source of that name.
  Handle<AudioSource> own;
  if (auto it = activeSources.find(sourceName); it != activeSources.end()) own = it->second;
  co_await engine::WaitSeconds(clipLength + 0.1f);
  if (auto it = activeSources.find(sourceName); it != activeSources.end() && it->second.Id() == own.Id())
    activeSources.erase(it);
  // UnloadUnusedSources may have removed this source during the wait, so both a dead handle and
  // one already being destroyed are passed over.
  if (AudioSource* s = own.Get(); s && !s->IsDestroying()) engine::SceneObject::Destroy(&s->sceneObject());
}
