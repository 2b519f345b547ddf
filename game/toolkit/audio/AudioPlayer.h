#pragma once
// The toolkit's one long-lived sound service: one looping music track with fades, throw-away
// one-shot effects picked from clip tables, the player's music, sound and vibration settings in
// the preference store, and the device's vibration.
//
// Every sound plays on a source of its own child object ("AudioSource_<name>"), so sources live
// across scene loads with the player. The music source ("Music") is kept for the player's life;
// each effect gets a new source ("SFX_<type>_<n>") that its own waiting routine releases after
// the clip's length plus 0.1 s of game time. Fades and releases are routines of the player and
// end with its object. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/audio/AudioSettings.h"
#include "game/toolkit/save/SharedVariables.h"

class AudioPlayer : public engine::Component {
  GLOSSMEND_DECLARE(AudioPlayer) {
    GLOSSMEND_MEMBERS(playMusicAtStart, initialDelay, musicSettings, sfxSettings);
    type.Method<void()>("PlayBGMusic", &AudioPlayer::PlayBGMusic);
    GLOSSMEND_MEMBERS(StopMusic, SetMusicVolume, ToggleMusic, PlayButtonSound, PlayOneShot, SetSFXVolume, ToggleSound,
                      ToggleVibration);
    type.Method<void()>("Vibrate", &AudioPlayer::Vibrate);
  }

 public:
  // The live player, set by the first one created; later copies destroy themselves.
  static inline engine::Handle<AudioPlayer> instance;

  bool playMusicAtStart = true;  // start the MainMenu music before the first frame
  float initialDelay = 0.0f;     // game seconds before that first music
  // Set in the scene; a player without one makes an empty table so that the switches still work.
  std::shared_ptr<AudioSettings> musicSettings;
  std::shared_ptr<AudioSettings> sfxSettings;
  // Every source the player has made, by source name.
  std::map<std::string, engine::Handle<engine::AudioSource>> activeSources;
  // The music fade started last by PlayMusic or StopMusic.
  engine::RoutineHandle fadeCoroutine;

  // Preference keys, copied from the shared key table.
  static inline std::string KeyDefaultsSet = SharedVariables::DefaultSetting;
  static inline std::string KeyMusicVolume = SharedVariables::MusicVolume;
  static inline std::string KeySFXVolume = SharedVariables::SoundVolume;
  static inline std::string KeyMusicEnabled = SharedVariables::Music;
  static inline std::string KeySFXEnabled = SharedVariables::Sound;
  static inline std::string KeyVibrationEnabled = SharedVariables::Vibration;

  bool VibrationEnabled = true;

  void Awake() override;
  void Start() override;

  // Settings.
  void LoadSettings();
  void SetDefaultSettings();
  void SaveSettings();

  // Music.
  void PlayBGMusic();
  void PlayBGMusic(bool random);  // always a random track; the flag is not consulted
  void PlayMusic(AudioType audioType, bool random, float fadeInTime);
  // A routine for callers to run on the player: after `delay` game seconds, another MainMenu
  // variation than `oldClip` fades in over 1 s (the old clip again when there is no other).
  engine::Routine PlayNextMusic(std::shared_ptr<engine::AudioClip> oldClip, float delay);
  void StopMusic(float fadeOutTime);
  void SetMusicVolume(float volume);  // clamped to 0..1; NaN is ignored
  void ToggleMusic(bool enabled);

  // Effects.
  void PlayButtonSound();
  void PlayOneShot(AudioType audioType);
  void PlayOneShotAtPosition(AudioType audioType, engine::Vector3 position);
  void SetSFXVolume(float volume);  // clamped to 0..1; NaN is ignored
  void ToggleSound(bool enabled);

  // Vibration.
  void ToggleVibration(bool enabled);
  void Vibrate();
  void Vibrate(VibrationType type);

  // Sources.
  engine::AudioSource* GetOrCreateAudioSource(const std::string& name, bool persist);
  engine::AudioSource* CreateAudioSource(const std::string& name, bool persist);
  void UnloadUnusedSources();
  // Waits clipLength + 0.1 game seconds, then destroys the source that was registered under
  // `sourceName` when the routine started, and removes the entry if it still names that source.
  engine::Routine ReleaseAudioSourceWhenFinished(std::string sourceName, float clipLength);

  // Linear in game time, one step per frame; stops the source at the end when asked and the
  // target is 0.
  engine::Routine FadeMusicVolume(engine::Handle<engine::AudioSource> source, float startVolume, float targetVolume,
                                  float duration, bool stopAfterFade);

  // Whether the music fade in `fadeCoroutine` is a fade-out that will stop the music.
  bool MusicFadingOut() const;

 private:
  engine::AudioSource* MusicSource() const;
  void StartMusicFade(engine::AudioSource& source, float target, float duration, bool stopAfterFade);
  engine::AudioSource* StartEffect(AudioType audioType, const engine::Vector3* position);
  std::string NewEffectName(AudioType audioType) const;

  bool fadeStops_ = false;  // the fade in fadeCoroutine stops the music at its end
};
