/*
 * Mixes the playing voices into one stereo buffer. Play appends a voice and returns its id; later
 * calls find it by that id and do nothing once it is gone. Mix resamples, scales and sums the
 * voices that are not paused, then drops those that ended.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 48000) {}

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioSamples> clip, const VoiceParams& params,
                                     double startSeconds) {
  if (!clip || clip->frames() == 0 || clip->channels < 1) return 0;
  std::lock_guard lock(mutex_);
  Voice v;
  v.id = nextId_++;
  v.params = params;
  const double frames = static_cast<double>(clip->frames());
  // Positions count clip frames, not output frames: 0.5 s into a 44100 Hz clip is frame 22050.
  double pos = startSeconds * clip->frequency;
  // A backward voice starting at 0 would run off the clip after one frame, so it begins on the
  // last one.
  if (params.pitch < 0 && startSeconds <= 0.0) pos = frames - 1.0;
  v.position = std::clamp(pos, 0.0, frames - 1.0);
  v.clip = std::move(clip);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

// Takes no lock: the caller must already hold mutex_, which is not recursive, and may use the
// pointer only until voices_ changes.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioMixer::Set(VoiceId id, const VoiceParams& params) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->params = params;
}

void AudioMixer::SetPosition(VoiceId id, double seconds) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id))
    v->position = std::clamp(seconds * v->clip->frequency, 0.0, static_cast<double>(v->clip->frames() - 1));
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

bool AudioMixer::IsActive(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return id != 0 && Find(id) != nullptr;
}

size_t AudioMixer::ActiveVoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::SetMasterGain(float gain) {
  std::lock_guard lock(mutex_);
  masterGain_ = std::max(0.0f, gain);
}

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

// Needs a position within [0, frames). Position 2.25 gives frame 2 plus a quarter of the step to
// frame 3. After the last frame a looping clip blends into its first, and any other holds its last
// value.
void AudioMixer::Sample(const AudioSamples& clip, double position, bool loop, float& left, float& right) {
  const int64_t frames = clip.frames();
  const int64_t i0 = static_cast<int64_t>(std::floor(position));
  const float f = static_cast<float>(position - static_cast<double>(i0));
  int64_t i1 = i0 + 1;
  if (i1 >= frames) i1 = loop ? 0 : frames - 1;
  const float* s = clip.samples.data();
  if (clip.channels == 1) {
    left = right = s[i0] + (s[i1] - s[i0]) * f;
  } else {
    const int c = clip.channels;
    left = s[i0 * c] + (s[i1 * c] - s[i0 * c]) * f;
    right = s[i0 * c + 1] + (s[i1 * c + 1] - s[i0 * c + 1]) * f;
  }
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  // Cleared before the pause check, so a paused mixer puts out silence and not the buffer's old
  // content.
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  if (paused_) return;
  for (auto& v : voices_) {
    if (v.params.paused) continue;
    const AudioSamples& clip = *v.clip;
    const double length = static_cast<double>(clip.frames());
    // A 44100 Hz clip at pitch 1 moves 0.91875 clip frames per output frame at 48000 Hz.
    const double step = v.params.pitch * clip.frequency / outputRate_;
    // Equal-gain pan: the centre keeps both channels at full gain.
    const float pan = std::clamp(v.params.pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 halves the left gain and leaves the right as it
    // is.
    const float gl = v.params.gain * masterGain_ * (pan > 0 ? 1.0f - pan : 1.0f);
    const float gr = v.params.gain * masterGain_ * (pan < 0 ? 1.0f + pan : 1.0f);
    for (int i = 0; i < frames; ++i) {
      if (v.position < 0.0 || v.position >= length) {
        if (!v.params.loop) {
          // The null clip marks the voice for the erase after the loop; erasing here would upset
          // the iteration over voices_.
          v.clip = nullptr;  // ran off the end
          break;
        }
        v.position = std::fmod(v.position, length);
        // fmod keeps the sign of its first argument, so a backward loop at -0.5 in a clip of 100
        // frames needs the length added to reach 99.5.
        if (v.position < 0.0) v.position += length;
      }
      float l, r;
      Sample(clip, v.position, v.params.loop, l, r);
      out[2 * i] += l * gl;
      out[2 * i + 1] += r * gr;
      v.position += step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return v.clip == nullptr; });
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
