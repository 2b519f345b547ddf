/*
 * Keeps the mixer's voices in step with the audio sources by a clock that stops during a global
 * pause. Sources enter through Track; at the end of a frame Sync asks each whether it still plays
 * by that clock, passes on the listener's position and whether it may be heard, and forgets those
 * neither playing nor paused.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
[[maybe_unused]] const bool kRegistered =
    (RegisterEngineModule(50, [] { return std::make_unique<AudioModule>(); }), true);
}

AudioModule::AudioModule() {
  AudioClip::RegisterLoader();
  AudioListener::ResetGlobals();
}

AudioModule::~AudioModule() {
  for (auto& h : sources_)
    if (AudioSource* s = h.Get()) s->DropVoices();
  // The mixer belongs to the process-wide device and outlives this module, so a pause left on
  // would silence the next one.
  if (paused_) mixer().SetPaused(false);
}

// Kept apart from Engine::GetModule so that components torn down after the modules find none.

double AudioModule::Now() const {
  // With a pause from 10 to 14 the clock reads 10 throughout, and 12 when real time is 16.
  const double real = Time::unscaledTimeAsDouble();
  return real - pausedTotal_ - (paused_ ? real - pauseStart_ : 0.0);
}

void AudioModule::SetPaused(bool paused) {
  // A repeated pause would move pauseStart_ forward and count paused time as played; a repeated
  // resume would add the same pause twice.
  if (paused == paused_) return;
  const double real = Time::unscaledTimeAsDouble();
  if (paused) {
    pauseStart_ = real;
  } else {
    pausedTotal_ += real - pauseStart_;
  }
  paused_ = paused;
  mixer().SetPaused(paused);
}

void AudioModule::Track(AudioSource& s) {
  Handle<AudioSource> h(&s);
  for (auto& e : sources_)
    if (e == h) return;
  sources_.push_back(h);
}

AudioMixer& AudioModule::mixer() { return AudioDevice::Get().mixer(); }
bool AudioModule::audible() const { return AudioDevice::Get().audible(); }

void AudioModule::RunPhase(FramePhase phase) {
  if (phase == FramePhase::EndOfFrame) Sync();
}

void AudioModule::OnComponentRemoved(Component& c) {
  if (auto* s = dynamic_cast<AudioSource*>(&c)) s->DropVoices();
}

void AudioModule::Sync() {
  std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
  if (sources_.empty()) return;
  AudioMixer& mix = mixer();
  mix.SetMasterGain(AudioListener::volume());
  Vector3 ears{};
  if (auto* l = SceneObject::FindObjectOfType<AudioListener>()) ears = l->transform().position();
  const double now = Now();
  // Only the most important sources are heard when too many play; the rest keep their clock.
  std::vector<AudioSource*> playing;
  for (auto& h : sources_) {
    AudioSource* s = h.Get();
    if (s->PlayingAt(now)) playing.push_back(s);
    else s->SyncVoices(ears, false);  // ends what our clock has ended
  }
  // Lower priority values come first, and ties keep their tracking order, so equal sources do not
  // trade places from frame to frame.
  std::stable_sort(playing.begin(), playing.end(),
                   [](const AudioSource* a, const AudioSource* b) { return a->priority < b->priority; });
  for (size_t i = 0; i < playing.size(); ++i) playing[i]->SyncVoices(ears, static_cast<int>(i) < kAudibleVoices);
  std::erase_if(sources_, [now](const Handle<AudioSource>& h) { return !h->PlayingAt(now) && !h->isPaused(); });
}

}  // namespace engine
