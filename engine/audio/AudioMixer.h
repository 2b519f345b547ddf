#pragma once
// Our own software mixer. SDL2_mixer has no per-voice pitch, so every voice is resampled here
// (linear interpolation) for its pitch and the clip's sample rate, scaled by its gain and summed
// into a stereo float stream.
//
// Threads: the audio device calls Mix from its own thread while the main thread starts, changes
// and stops voices; every public call takes the mixer's lock, and Mix holds it for one buffer.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples in [-1, 1]. Immutable once shared with the mixer.
struct AudioSamples {
  std::vector<float> samples;
  int channels = 1;      // 1 or 2
  int frequency = 48000; // frames per second
  int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  double lengthSeconds() const { return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0; }
};

class AudioMixer {
 public:
  using VoiceId = uint64_t;  // 0 is never a voice
  struct VoiceParams {
    float gain = 1.0f;   // linear, applied to both channels
    float pan = 0.0f;    // -1 left .. 1 right
    double pitch = 1.0;  // playback speed; negative plays backwards, 0 holds
    bool loop = false;
    bool paused = false;
  };

  // The rate the sound device is opened at, which clips are decoded to.
  static constexpr int kDeviceRate = 48000;

  explicit AudioMixer(int outputRate = kDeviceRate);

  int outputRate() const { return outputRate_; }

  // Starts a voice at `startSeconds` into the clip (a negative pitch with start 0 starts at the
  // end). Returns 0 for an empty clip.
  VoiceId Play(std::shared_ptr<const AudioSamples> clip, const VoiceParams& params, double startSeconds = 0.0);
  void Set(VoiceId id, const VoiceParams& params);
  void SetPosition(VoiceId id, double seconds);
  void Stop(VoiceId id);
  void StopAll();
  // False once the voice was stopped or ran off the end of a clip that does not loop.
  bool IsActive(VoiceId id) const;
  size_t ActiveVoiceCount() const;

  void SetMasterGain(float gain);
  void SetPaused(bool paused);  // paused: silence, and no voice advances

  // Writes `frames` stereo frames (2 × frames floats), replacing what was there.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioSamples> clip;
    VoiceParams params;
    double position = 0.0;  // in clip frames
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  static void Sample(const AudioSamples& clip, double position, bool loop, float& left, float& right);

  int outputRate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float masterGain_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine
