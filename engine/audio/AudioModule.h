#pragma once
// The audio part of the frame loop (module order 50): keeps the audio clock (real time that
// stands still while AudioListener::pause is set), and once per frame brings every source's
// voices in line with its fields, ends voices whose sources ended, and applies the listener's
// volume and pause to the mixer.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource;
class AudioMixer;

class AudioModule final : public EngineModule {
 public:
  AudioModule();
  ~AudioModule() override;

  double Now() const;  // audio clock, seconds
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  void Track(AudioSource& s);  // a source that started playing
  AudioMixer& mixer();
  bool audible() const;

  void RunPhase(FramePhase phase) override;
  void OnComponentRemoved(Component& c) override;

  static constexpr int kAudibleVoices = 32;

 private:
  void Sync();
  std::vector<Handle<AudioSource>> sources_;
  bool paused_ = false;
  double pausedTotal_ = 0.0;
  double pauseStart_ = 0.0;
};

}  // namespace engine
