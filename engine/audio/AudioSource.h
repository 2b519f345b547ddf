#pragma once
// A sound emitter on a scene object.
//
// Playing state follows our own clock, never the device: isPlaying() is true from the moment
// Play is called and false on the first frame at which clip length / |pitch| seconds of real
// (unscaled) time have passed, so a silent headless run behaves like a loud one. Real time,
// because sound goes on while the game's time scale is 0, as it does on a device. The clock
// stands still while AudioListener::pause is set. Looping sources play until stopped.
// Changes of `pitch` take effect from the frame in which they are made.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

class AudioSource : public Component {
  GLOSSMEND_DECLARE(AudioSource) {
    GLOSSMEND_MEMBERS(clip, volume, pitch, loop, mute, priority, spatialBlend, playOnAwake, rolloffMode, minDistance,
                      maxDistance, Play, Stop, Pause, UnPause);
  }

 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed; negative plays backwards; 0 holds
  bool loop = false;
  bool mute = false;          // silent, but keeps playing
  int priority = 128;         // 0 highest .. 256 lowest: which sources are heard when too many play
  float spatialBlend = 0.0f;  // 0 flat .. 1 attenuated by distance to the AudioListener
  bool playOnAwake = true;    // plays `clip` each time the source is enabled
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  void Play();  // from the start (or from the time set while stopped)
  void Stop();  // also ends one-shots
  void Pause();
  void UnPause();
  // An extra voice of `clip` at volume × volumeScale over whatever plays; counts for isPlaying.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  float time() const;  // seconds into the clip
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Audio module: brings the voices in line with the fields (gain, pitch) once per frame.
  void SyncVoices(Vector3 listenerPosition, bool audible);
  // Playback position and playing state at audio-clock time `now`.
  double PositionAt(double now) const;
  bool PlayingAt(double now) const;
  void DropVoices();

 private:
  void Rebase(double now) const;  // folds the elapsed time in when pitch changed
  float Attenuation(Vector3 listenerPosition) const;

  bool playing_ = false;
  bool paused_ = false;
  mutable double basePosition_ = 0.0;  // clip seconds at baseTime_
  mutable double baseTime_ = 0.0;      // audio clock
  mutable float basePitch_ = 1.0f;
  double pendingStart_ = 0.0;  // start position for the next Play (set while stopped)
  std::shared_ptr<AudioClip> playingClip_;
  uint64_t voice_ = 0;
  struct OneShot {
    uint64_t voice = 0;
    double endTime = 0.0;    // audio clock
    double remaining = 0.0;  // seconds left, while paused
    float volumeScale = 1.0f;
    float pitch = 1.0f;  // the source's pitch when it started
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
