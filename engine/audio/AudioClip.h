#pragma once
// A sound, decoded once into float samples at the mixer's rate (WAV through SDL's own reader,
// OGG through SDL2_mixer). Loaded through Assets::Load<AudioClip>("sounds/click.wav"); shared by
// every source that plays it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Assets.h"

namespace engine {

class AudioClip : public Asset {
 public:
  // A clip from interleaved samples (generated sounds, tests).
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);
  // Decodes a sound file; throws SceneLoadError naming `relPath` when it is missing or undecodable.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& fullPath, const std::string& relPath);

  float length() const { return static_cast<float>(data_->lengthSeconds()); }  // seconds
  double lengthAsDouble() const { return data_->lengthSeconds(); }
  int samples() const { return static_cast<int>(data_->frames()); }  // frames per channel
  int channels() const { return data_->channels; }
  int frequency() const { return data_->frequency; }
  const std::shared_ptr<const AudioSamples>& data() const { return data_; }
  size_t MemoryBytes() const override { return data_->samples.size() * sizeof(float); }

  // Registers the loader with Assets (done at start-up; again by each engine, for tests that
  // clear the loaders).
  static void RegisterLoader();

 private:
  std::shared_ptr<const AudioSamples> data_ = std::make_shared<AudioSamples>();
};

}  // namespace engine
