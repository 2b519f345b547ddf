#pragma once
// The process-wide sound output and decoder, opened on first need and kept until exit.
//
// SDL2_mixer opens SDL's audio device (SDL_OpenAudioDevice with a callback, float stereo); its
// callback hands the whole buffer to our mixer (Mix_HookMusic), and we never play a channel of
// SDL2_mixer itself. It also decodes clips (Mix_LoadWAV_RW needs an open mixer). When no real
// device can be opened, one warning says that sound is off and the dummy driver is opened
// instead: decoding still works, nothing is heard, and the sources' playing state, which
// follows our own clock, is the same.
#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioDevice {
 public:
  static AudioDevice& Get();  // opens on first call

  bool ready() const { return ready_; }      // a device (real or dummy) is open
  bool audible() const { return audible_; }  // a real device is open
  const std::string& driver() const { return driver_; }
  int frequency() const { return frequency_; }
  AudioMixer& mixer() { return mixer_; }

  // Decodes a WAV or OGG file into float samples at the device rate. Throws std::runtime_error
  // with SDL's reason.
  AudioSamples Decode(const std::string& fullPath);

 private:
  AudioDevice();
  bool Open();
  void Close();

  bool ready_ = false;
  bool audible_ = false;
  std::string driver_;
  int frequency_ = 48000;
  int channels_ = 2;
  unsigned short format_ = 0;
  AudioMixer mixer_;
};

}  // namespace engine
