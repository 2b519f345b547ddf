#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kRate = AudioMixer::kDeviceRate;
constexpr int kChunkFrames = 1024;

void SDLCALL FillStream(void* udata, Uint8* stream, int len) {
  auto* mixer = static_cast<AudioMixer*>(udata);
  // The device was opened as float stereo without allowed changes: SDL converts after us.
  mixer->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

// alsa-lib writes each failed step of opening a missing card to stderr (eight lines for no
// card at all). SDL loads the library by its soname, so a handler set on that same loaded copy
// keeps them off the console; SDL's own error text still says why no device opened. The
// library stays loaded for the handler's sake.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaErrors() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;  // no ALSA here: SDL will not use it either
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsa);
}

bool OpenMixer() { return Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, kChunkFrames, nullptr, 0) == 0; }

}  // namespace

AudioDevice& AudioDevice::Get() {
  static AudioDevice* device = [] {
    auto* d = new AudioDevice();  // lives until exit; closed by the atexit handler below
    std::atexit([] { AudioDevice::Get().Close(); });
    return d;
  }();
  return *device;
}

AudioDevice::AudioDevice() : mixer_(kRate) { ready_ = Open(); }

bool AudioDevice::Open() {
  SilenceAlsaErrors();
  bool sdlUp = SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  bool open = sdlUp && OpenMixer();
  if (!open) {
    Log::Warning("Audio: no sound device ({0}); sound is off", SDL_GetError());
    if (sdlUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer();
    if (!open) {
      Log::Error("Audio: cannot open the dummy sound driver either ({0})", SDL_GetError());
      return false;
    }
  }
  const char* drv = SDL_GetCurrentAudioDriver();
  driver_ = drv ? drv : "";
  audible_ = driver_ != "dummy" && driver_ != "disk";
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  frequency_ = freq;
  channels_ = channels;
  format_ = format;
  Mix_Init(MIX_INIT_OGG);
  Mix_HookMusic(&FillStream, &mixer_);
  return true;
}

void AudioDevice::Close() {
  if (!ready_) return;
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ready_ = false;
}

AudioSamples AudioDevice::Decode(const std::string& fullPath) {
  if (!ready_) throw std::runtime_error("no sound decoder available");
  SDL_RWops* rw = SDL_RWFromFile(fullPath.c_str(), "rb");
  if (!rw) throw std::runtime_error(SDL_GetError());
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) throw std::runtime_error(Mix_GetError());
  AudioSamples out;
  out.frequency = frequency_;
  out.channels = channels_ >= 2 ? 2 : 1;
  const int inChannels = channels_ > 0 ? channels_ : 1;
  // The chunk is in the device format; bring it to float when the device chose another one.
  std::vector<float> all;
  if (format_ == AUDIO_F32SYS) {
    all.resize(chunk->alen / sizeof(float));
    std::memcpy(all.data(), chunk->abuf, all.size() * sizeof(float));
  } else {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format_, static_cast<Uint8>(inChannels), frequency_, AUDIO_F32SYS,
                          static_cast<Uint8>(inChannels), frequency_) < 0) {
      Mix_FreeChunk(chunk);
      throw std::runtime_error(SDL_GetError());
    }
    std::vector<Uint8> buf(static_cast<size_t>(chunk->alen) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(buf.data(), chunk->abuf, chunk->alen);
    cvt.buf = buf.data();
    cvt.len = static_cast<int>(chunk->alen);
    if (cvt.needed) SDL_ConvertAudio(&cvt);
    const size_t n = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float);
    all.resize(n);
    std::memcpy(all.data(), buf.data(), n * sizeof(float));
  }
  Mix_FreeChunk(chunk);
  if (inChannels <= 2) {
    out.samples = std::move(all);
  } else {
    // More than two device channels: keep the front pair.
    const size_t frames = all.size() / inChannels;
    out.samples.resize(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
      out.samples[2 * f] = all[f * inChannels];
      out.samples[2 * f + 1] = all[f * inChannels + 1];
    }
  }
  return out;
}

}  // namespace engine
