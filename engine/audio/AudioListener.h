#pragma once
// The ears of the scene: spatial sources are attenuated by their distance to the enabled
// listener (the first found; the world origin when there is none). Volume and pause are global.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {

class AudioListener : public Component {
  GLOSSMEND_DECLARE(AudioListener) {}

 public:
  static float volume();           // master gain 0..1, default 1
  static void SetVolume(float v);  // clamped to 0..1
  static bool pause();             // every source stands still and is silent
  static void SetPause(bool paused);
  static void ResetGlobals();  // volume 1, not paused (each new engine)
};

}  // namespace engine
