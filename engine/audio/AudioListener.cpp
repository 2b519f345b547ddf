/*
 * Holds the global volume and pause flag, shared by all listeners. A pause is passed on at once to
 * the audio module if there is one, while the volume waits until the module next syncs its
 * sources.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioModule.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_DEFINE(AudioListener);

namespace {
float gVolume = 1.0f;
bool gPause = false;
}  // namespace

float AudioListener::volume() { return gVolume; }
void AudioListener::SetVolume(float v) { gVolume = Mathf::Clamp01(v); }
bool AudioListener::pause() { return gPause; }

void AudioListener::SetPause(bool paused) {
  gPause = paused;
  if (AudioModule* m = Engine::FindModule<AudioModule>()) m->SetPaused(paused);
}

void AudioListener::ResetGlobals() {
  gVolume = 1.0f;
  gPause = false;
}

}  // namespace engine
