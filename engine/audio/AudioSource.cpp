/*
 * Works out playback state from the module's audio clock instead of asking the mixer. While a clip
 * plays, its position is basePosition_ plus the clock time since baseTime_ times basePitch_, so
 * pausing, seeking and pitch changes all come down to moving that base. Play and PlayOneShot start
 * mixer voices and register the source with the module through Track. SyncVoices then pushes gain,
 * pitch, loop and pause to those voices and drops the ones whose computed end has passed.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_ENUM(AudioRolloffMode, "AudioRolloffMode",
               {{"Logarithmic", AudioRolloffMode::Logarithmic}, {"Linear", AudioRolloffMode::Linear}});

GLOSSMEND_DEFINE(AudioSource);

namespace {

// Our clock and the frame clock are both doubles summed from frame deltas: a wait that is over
// "exactly" must not miss its frame by a rounding step.
constexpr double kSlack = 1e-9;

// Without an audio module the clock reads 0; Play and PlayOneShot then return without starting
// anything.
double Now() {
  AudioModule* m = Engine::FindModule<AudioModule>();
  return m ? m->Now() : 0.0;
}

}  // namespace

// Must run before basePitch_ is used, because pitch is a public field that can change unannounced.
// Time up to this call counts at the old pitch: 2 s at pitch 1, then pitch 2, gives a base of 2.0,
// and one second later the position is 4.0. While paused the position is already frozen, so only
// the pitch is swapped.
void AudioSource::Rebase(double now) const {
  if (pitch == basePitch_) return;
  if (playing_ && !paused_) {
    basePosition_ += (now - baseTime_) * basePitch_;
    baseTime_ = now;
  }
  basePitch_ = pitch;
}

double AudioSource::PositionAt(double now) const {
  // While stopped this reads back what SetTime stored for the next Play.
  if (!playing_) return pendingStart_;
  Rebase(now);
  double pos = basePosition_ + (paused_ ? 0.0 : (now - baseTime_) * basePitch_);
  const double len = playingClip_ ? playingClip_->lengthAsDouble() : 0.0;
  if (len <= 0.0) return 0.0;
  if (loop) {
    pos = std::fmod(pos, len);
    // fmod keeps the sign of its first operand: playing backwards in a 4 s clip, -1 becomes 3.
    if (pos < 0) pos += len;
    return pos;
  }
  return std::clamp(pos, 0.0, len);
}

bool AudioSource::PlayingAt(double now) const {
  // One-shots are checked first, so they count even when the main clip is stopped.
  for (const auto& o : oneShots_)
    if (!paused_ && now < o.endTime - kSlack) return true;
  if (!playing_ || paused_) return false;
  Rebase(now);
  // A looping or held clip has no end to reach.
  if (loop || basePitch_ == 0.0f) return true;
  const double len = playingClip_ ? playingClip_->lengthAsDouble() : 0.0;
  const double pos = basePosition_ + (now - baseTime_) * basePitch_;
  return basePitch_ > 0 ? pos < len - kSlack : pos > kSlack;
}

bool AudioSource::isPlaying() const { return PlayingAt(Now()); }

float AudioSource::time() const { return static_cast<float>(PositionAt(Now())); }

void AudioSource::SetTime(float seconds) {
  const double t = std::max(0.0, static_cast<double>(seconds));
  if (!playing_) {
    pendingStart_ = t;
    return;
  }
  const double now = Now();
  Rebase(now);
  basePosition_ = t;
  baseTime_ = now;
  if (AudioModule* m = Engine::FindModule<AudioModule>(); m && voice_) m->mixer().SetPosition(voice_, t);
}

// The blend mixes between full gain and the distance curve. Logarithmic with minDistance 1 at
// distance 4 gives 0.25; at blend 0.5 that becomes 1 + (0.25 - 1) * 0.5 = 0.625.
float AudioSource::Attenuation(Vector3 ears) const {
  const float blend = Mathf::Clamp01(spatialBlend);
  if (blend <= 0.0f) return 1.0f;
  const float d = Vector3::Distance(transform().position(), ears);
  // Keeps lo above zero and hi no smaller than lo. If both are equal, the linear branch answers 1
  // or 0 before it would divide by hi - lo.
  const float lo = std::max(minDistance, 0.0001f), hi = std::max(maxDistance, lo);
  float att;
  if (rolloffMode == AudioRolloffMode::Linear) att = d <= lo ? 1.0f : (d >= hi ? 0.0f : (hi - d) / (hi - lo));
  else att = lo / std::clamp(d, lo, hi);
  return 1.0f + (att - 1.0f) * blend;
}

void AudioSource::Play() {
  AudioModule* m = Engine::FindModule<AudioModule>();
  if (!clip || !m) return;
  // Only the main voice is replaced; running one-shots go on. The old id is about to be
  // overwritten, so it has to be stopped here.
  if (voice_) m->mixer().Stop(voice_);
  voice_ = 0;
  const double now = m->Now();
  playingClip_ = clip;
  playing_ = true;
  paused_ = false;
  basePitch_ = pitch;
  baseTime_ = now;
  const double len = clip->lengthAsDouble();
  // Backwards playback with no start time set begins at the clip's end, since starting at 0 would
  // count as finished at once.
  basePosition_ = (pitch < 0 && pendingStart_ <= 0.0) ? len : std::min(pendingStart_, len);
  pendingStart_ = 0.0;
  AudioMixer::VoiceParams p;
  p.gain = mute ? 0.0f : volume;
  p.pitch = pitch;
  p.loop = loop;
  voice_ = m->mixer().Play(clip->data(), p, basePosition_ >= len ? 0.0 : basePosition_);
  m->Track(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  AudioModule* m = Engine::FindModule<AudioModule>();
  if (!oneShot || !m) return;
  const double now = m->Now();
  AudioMixer::VoiceParams p;
  p.gain = mute ? 0.0f : volume * volumeScale;
  p.pitch = pitch;
  OneShot o;
  o.voice = m->mixer().Play(oneShot->data(), p);
  o.volumeScale = volumeScale;
  o.pitch = pitch;
  // A 3 s clip at pitch -1.5 ends 2 s from now. At pitch 0 it never ends by itself and stays until
  // DropVoices.
  o.endTime = pitch == 0.0f ? std::numeric_limits<double>::infinity()
                            : now + oneShot->lengthAsDouble() / std::fabs(static_cast<double>(pitch));
  // UnPause rebuilds endTime from remaining, so a one-shot added during a pause needs it too.
  if (paused_) o.remaining = o.endTime - now;
  oneShots_.push_back(o);
  m->Track(*this);
}

void AudioSource::Stop() {
  DropVoices();
  pendingStart_ = 0.0;
}

void AudioSource::Pause() {
  if (paused_) return;
  const double now = Now();
  if (playing_) {
    // If the pitch changed, Rebase has already folded the time in and the next line adds zero;
    // otherwise that line does the folding.
    Rebase(now);
    basePosition_ += (now - baseTime_) * basePitch_;
    baseTime_ = now;
  }
  for (auto& o : oneShots_) o.remaining = o.endTime - now;
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  const double now = Now();
  // Moving the base to now leaves the paused stretch out of the position.
  baseTime_ = now;
  for (auto& o : oneShots_) o.endTime = now + o.remaining;
  paused_ = false;
  if (AudioModule* m = Engine::FindModule<AudioModule>()) m->Track(*this);
}

// Leaves pendingStart_ alone; Stop clears it separately.
void AudioSource::DropVoices() {
  if (AudioModule* m = Engine::FindModule<AudioModule>()) {
    if (voice_) m->mixer().Stop(voice_);
    for (auto& o : oneShots_) m->mixer().Stop(o.voice);
  }
  voice_ = 0;
  oneShots_.clear();
  playing_ = false;
  paused_ = false;
  playingClip_ = nullptr;
}

void AudioSource::SyncVoices(Vector3 ears, bool audible) {
  AudioModule* m = Engine::FindModule<AudioModule>();
  if (!m) return;
  AudioMixer& mix = m->mixer();
  const double now = m->Now();
  const float gain = audible && !mute ? volume * Attenuation(ears) : 0.0f;
  // During a pause endTime is out of date, so nothing expires until UnPause has shifted it.
  std::erase_if(oneShots_, [&](const OneShot& o) {
    if (paused_ || now < o.endTime - kSlack) return false;
    mix.Stop(o.voice);
    return true;
  });
  for (const auto& o : oneShots_) {
    AudioMixer::VoiceParams p;
    p.gain = gain * o.volumeScale;
    p.pitch = o.pitch;
    p.paused = paused_;
    mix.Set(o.voice, p);
  }
  // Comes after the one-shots, which need syncing even with no main clip playing.
  if (!playing_) return;
  Rebase(now);
  const double len = playingClip_ ? playingClip_->lengthAsDouble() : 0.0;
  const double pos = basePosition_ + (paused_ ? 0.0 : (now - baseTime_) * basePitch_);
  // Uses the same limits and slack as PlayingAt, so the voice is released at the clock time at
  // which isPlaying turns false.
  const bool ended = !loop && basePitch_ != 0.0f && (basePitch_ > 0 ? pos >= len - kSlack : pos <= kSlack);
  if (ended) {
    if (voice_) mix.Stop(voice_);
    voice_ = 0;
    playing_ = false;
    paused_ = false;
    playingClip_ = nullptr;
    return;
  }
  AudioMixer::VoiceParams p;
  p.gain = gain;
  p.pitch = basePitch_;
  p.loop = loop;
  p.paused = paused_;
  if (voice_) mix.Set(voice_, p);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// Stop also forgets the position, so enabling again does not resume where the sound left off.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { DropVoices(); }

}  // namespace engine
