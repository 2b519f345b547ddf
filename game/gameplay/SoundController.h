#pragma once
// The level's own tool and effect sounds: scene objects that each carry an audio source, in one
// table addressed by index (the current tool's index, 3 brush, 4 water, 5..7 hammer strikes).
// Separate from the toolkit's audio player.
//
// One per scene: a copy created while a live one exists destroys its own scene object.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class SoundController : public engine::Component {
  GLOSSMEND_DECLARE(SoundController) { GLOSSMEND_MEMBERS(BgSound, GameSounds, Playsounds, Stopsound, StopAllsounds); }

 public:
  engine::Handle<engine::SceneObject> BgSound;
  std::vector<engine::Handle<engine::SceneObject>> GameSounds;

  static SoundController* Instance() { return instance.Get(); }

  // Starts entry `number` unless it is already playing (a playing sound is not restarted).
  void Playsounds(int number);
  void Stopsound(int number);
  void StopAllsounds();

  // The same, doing nothing when the level has no sound controller.
  static void Play(int number);
  static void StopAll();

  void Awake() override;

 private:
  static inline engine::Handle<SoundController> instance;
};
