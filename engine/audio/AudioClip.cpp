#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <typeindex>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundDecoding.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  auto data = std::make_shared<AudioSamples>();
  data->channels = channels == 2 ? 2 : 1;
  data->frequency = frequency > 0 ? frequency : 48000;
  data->samples = std::move(samples);
  data->samples.resize(static_cast<size_t>(data->frames()) * data->channels);  // drop a partial frame
  clip->data_ = std::move(data);
  clip->name = std::move(name);
  return clip;
}

namespace {

std::shared_ptr<AudioClip> ClipOf(AudioSamples decoded, const std::string& relPath) {
  auto clip = AudioClip::Create(std::filesystem::path(relPath).stem().string(), std::move(decoded.samples),
                                decoded.channels, decoded.frequency);
  clip->path = relPath;
  return clip;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& fullPath, const std::string& relPath) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fullPath, ec))
    throw SceneLoadError(relPath + ": sound file not found");
  AudioSamples decoded;
  try {
    // Clips are kept at the mixer's rate, so that playing one at its own pitch resamples nothing.
    decoded = IsWavFile(fullPath) ? DecodeWav(fullPath, AudioMixer::kDeviceRate) : AudioDevice::Get().Decode(fullPath);
  } catch (const std::exception& e) {
    throw SceneLoadError(relPath + ": cannot decode the sound (" + e.what() + ")");
  }
  if (decoded.frames() == 0) throw SceneLoadError(relPath + ": the sound holds no samples");
  return ClipOf(std::move(decoded), relPath);
}

// Registered as GLOSSMEND_ASSET_LOADER does, and with a decoder for other threads: WAV files
// decode anywhere (SDL reads them; no device is needed), so a scene's sounds decode beside its
// images. Other formats need SDL2_mixer, on the main thread.
void AudioClip::RegisterLoader() {
  Assets::RegisterLoaderOf<AudioClip>(&AudioClip::LoadFile);
  Assets::AllowConcurrentLoads(typeid(AudioClip), {".wav"}, [](const std::string& full, const std::string& rel) {
    struct ThreadState {
      ~ThreadState() { ReleaseSdlThreadState(); }
    } state;
    std::shared_ptr<Asset> none;
    if (!IsWavFile(full)) return none;
    AudioSamples decoded = DecodeWav(full, AudioMixer::kDeviceRate);
    if (decoded.frames() == 0) return none;
    return std::static_pointer_cast<Asset>(ClipOf(std::move(decoded), rel));
  });
}

namespace {
[[maybe_unused]] const bool kRegistered = (AudioClip::RegisterLoader(), true);
}  // namespace

}  // namespace engine
